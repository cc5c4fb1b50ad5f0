// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/modPublic.h"

#include "platform/scheme_file.h"
#include "platform/text_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace modPublic {

// This is the single instance that every reference alias in the header binds to. Reset assigns
// over it instead of replacing it, so those references stay valid.
State globals;

void Reset() {
    // Assigning a default State also restores the fixed WorkSpeeds and the standard p0 and T0. It
    // empties Lacking and Notes as well.
    globals = State{};
}

// The key is the value's address, so only the globals themselves, reached through the aliases, can
// be marked. A copy has another address and is never found. An empty sentence clears the mark.
void SetLacking(const double& value, std::string why) {
    if (why.empty()) {
        globals.Lacking.erase(&value);
    } else {
        globals.Lacking[&value] = std::move(why);
    }
}

void SetNote(const double& value, std::string note) {
    if (note.empty()) {
        globals.Notes.erase(&value);
    } else {
        globals.Notes[&value] = std::move(note);
    }
}

platform::Reading ReadingOf(const double& value) {
    // Being lacking outweighs a note: a value that is both reads as no number, carrying the
    // lacking sentence.
    if (const auto it = globals.Lacking.find(&value); it != globals.Lacking.end()) {
        return {std::nullopt, it->second};
    }
    const auto note = globals.Notes.find(&value);
    return {value, note == globals.Notes.end() ? std::string() : note->second};
}

// The list's order decides which sentence is returned when several values are lacking.
std::optional<std::string> LackingOf(std::initializer_list<const double*> values) {
    for (const double* v : values) {
        if (const auto it = globals.Lacking.find(v); it != globals.Lacking.end()) {
            return it->second;
        }
    }
    return std::nullopt;
}

namespace {

namespace fs = std::filesystem;

} // namespace

std::string InstallPath(std::string_view relative) {
    std::string joined = globals.AppFolder;
    // A separator is added only to a non-empty folder that does not already end in one. With an
    // empty AppFolder, the relative path is resolved as given.
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') {
        joined += '/';
    }
    joined += relative;
    return textfile::ResolveCaseInsensitive(joined);
}

std::string DefaultTableFile() {
    return InstallPath("configfiles\\autocadconfig.txt");
}

bool ReadTable(const std::string& key, std::vector<double>& x, std::vector<double>& y,
               std::vector<std::vector<double>>& v, const std::string& file) {
    try {
        // TableFile is set before the read, so it names the file even when the read then fails.
        globals.TableFile = file.empty() ? DefaultTableFile() : textfile::ResolveCaseInsensitive(file);
        std::optional<std::vector<std::string>> lines = textfile::ReadLines(globals.TableFile);
        if (!lines) {
            return false;
        }
        ParsedTable parsed = ParseTable(*lines, key);
        if (parsed.status != TableRead::Loaded && parsed.status != TableRead::CutShort) {
            return false;
        }
        x = std::move(parsed.table.x);
        y = std::move(parsed.table.y);
        v = std::move(parsed.table.v);
        // A table cut short still replaces the outputs, but the call reports false.
        return parsed.status == TableRead::Loaded;
    } catch (...) {
        return false;
    }
}

bool ReadTable(const std::string& key, CoefTable& table, const std::string& file) {
    return ReadTable(key, table.x, table.y, table.v, file);
}

std::vector<std::string> LoadCoefTables() {
    std::vector<std::string> missing;
    for (const char* key : kCoefTableKeys) {
        CoefTable table;
        // Each read starts from the table already held, because a failed ReadTable leaves its
        // arrays untouched. A failed reload therefore keeps the old table, and a key never read
        // stays absent. A cut-short table is both stored and listed as missing.
        if (auto it = globals.CoefTables.find(key); it != globals.CoefTables.end()) {
            table = it->second;
        }
        if (!ReadTable(key, table)) {
            missing.emplace_back(key);
        }
        if (!table.empty()) {
            globals.CoefTables.insert_or_assign(key, std::move(table));
        }
    }
    return missing;
}

const CoefTable& CoefTableOf(std::string_view key) {
    // A static empty table gives callers a reference that stays valid whatever key is asked for.
    static const CoefTable kEmpty;
    auto it = globals.CoefTables.find(key);
    return it != globals.CoefTables.end() ? it->second : kEmpty;
}

bool LoadJetModels() {
    try {
        scheme::SchemeReader reader;
        if (!reader.Open(InstallPath("ConfigFiles\\Jet.db"))) {
            return false;
        }
        std::optional<std::vector<JetFanModel>> models = ParseJetModels(reader);
        if (!models) {
            return false;
        }
        // Models are replaced only after the whole file has parsed, so a bad file keeps the old
        // list.
        globals.JetModels.items = std::move(*models);
        return true;
    } catch (...) {
        return false;
    }
}

std::string HelpFile() {
    return InstallPath("configfiles\\help.txt");
}

std::optional<std::string> HelpText(std::string_view key, const std::string& helpFilePath) {
    try {
        std::optional<std::vector<std::string>> lines =
            textfile::ReadLines(textfile::ResolveCaseInsensitive(helpFilePath));
        if (!lines) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < lines->size(); ++i) {
            // Only the first exact match is used. A key on the last line has no hint and gives
            // nullopt.
            if ((*lines)[i] == key) {
                if (i + 1 < lines->size()) {
                    return (*lines)[i + 1];
                }
                return std::nullopt;
            }
        }
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace modPublic
