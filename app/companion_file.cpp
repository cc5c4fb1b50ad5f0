// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/companion_file.h"

#include "app/modPublic.h"
#include "platform/MsgBox.h"
#include "platform/paths.h"
#include "platform/scheme_file.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace app {

// Drops the last four characters of the project's name (the dot and three letters of a name such
// as Normal.vnt) and appends `extension`, so "D:\t\a.vnt" with ".sj" becomes "D:\t\a.sj" before
// ResolvePath. A name of four characters or fewer gives "" and so no project file; the empty name
// of an unnamed project is one such name.
std::string ProjectCompanionPath(std::string_view extension) {
    const std::string& project = modPublic::ProjectFile;
    if (project.size() <= 4) {
        return {};
    }
    return platform::ResolvePath(project.substr(0, project.size() - 4) + std::string(extension));
}

std::string TemplateCompanionPath(std::string_view extension) {
    return platform::ResolvePath(platform::AppPath() + "\\configfiles\\normal" + std::string(extension));
}

bool OpenCompanionOrTemplate(scheme::SchemeReader& in, const std::string& projectPath,
                             const std::string& templatePath) {
    return OpenCompanionOrTemplateFrom(in, projectPath, templatePath) != CompanionSource::None;
}

CompanionSource OpenCompanionOrTemplateFrom(scheme::SchemeReader& in, const std::string& projectPath,
                                            const std::string& templatePath) {
    // The project's file is tried only when it has a path. An unnamed project, or a project file
    // that fails to open, falls through to the template, and None comes back only when that fails
    // as well.
    if (!projectPath.empty() && in.Open(projectPath)) {
        return CompanionSource::Project;
    }
    return in.Open(templatePath) ? CompanionSource::Template : CompanionSource::None;
}

CompanionBytes ReadCompanionOrTemplateBytes(std::string_view extension) {
    // Starts as a read of the project's file. When its path is empty or cannot be read, the whole
    // record is replaced, source and path together, so `path` always names the file the bytes came
    // from.
    CompanionBytes read{CompanionSource::Project, ProjectCompanionPath(extension), {}};
    std::optional<std::string> bytes;
    if (read.path.empty() || !(bytes = textfile::ReadBytes(read.path))) {
        read = {CompanionSource::Template, TemplateCompanionPath(extension), {}};
        bytes = textfile::ReadBytes(read.path);
    }
    // Neither file could be read: a default record, with source None, an empty path and no bytes.
    if (!bytes) {
        return {};
    }
    read.bytes = std::move(*bytes);
    return read;
}

std::string TableKeyList(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) {
        // The separator goes in only once the list holds something: {"A", "B"} gives "A, B", and
        // no keys give an empty string.
        list += (list.empty() ? "" : ", ") + key;
    }
    return list;
}

void SayTablesMissing(const std::vector<std::string>& keys, const std::string& consequence) {
    platform::MsgBox("系数表文件 configfiles\\autocadconfig.txt 中以下系数表未能读入: " + TableKeyList(keys) +
                         "\r\n" + consequence,
                     platform::vbOKOnly, "出错");
}

void SayFileDamaged(const std::string& fileName, const std::string& path, const std::string& inPlace) {
    // Closed untouched, the window leaves the file as it is.
    platform::MsgBox(fileName + "不完整或已损坏:\r\n" + path + "\r\n文件中未能读入的数据为" + inPlace + ".",
                     platform::vbOKOnly, "出错");
}

namespace {

struct Portals {
    double start = 0;
    double end = 0;
};

/// The portals of the template project: its start station and the station of its last grade row, the
/// other portal (the smaller first on either line).
std::optional<Portals> TemplateProjectPortals() {
    scheme::SchemeReader in;
    if (!in.Open(modPublic::InstallPath("configfiles\\Normal.req"))) {
        return std::nullopt;
    }
    in.Skip(3); // heading, name, description
    in.Skip(2); // left and right line
    in.Skip(3); // road class, design speed, elevation
    const std::optional<double> start = in.NextNumber();
    in.Skip(1 + 4 + 3); // CO in air; the four factors; the three names
    const std::optional<long long> grades = in.NextWhole();
    // A missing start, a missing count, or a count outside 1 to 100000 gives no portals. The upper
    // bound keeps a damaged count from becoming an enormous skip below.
    if (!start || !grades || *grades < 1 || *grades > 100000) {
        return std::nullopt;
    }
    // Each grade row is two entries, its station first. Skipping the first grades − 1 rows puts
    // the last row's station next: with 3 grades, 4 entries are skipped and the third row's
    // station is read.
    in.Skip(static_cast<std::size_t>(2 * (*grades - 1)));
    const std::optional<double> last = in.NextNumber();
    if (!last) {
        return std::nullopt;
    }
    // A start of 1200 and a last station of 350 give {350, 1200}, the same pair whichever way the
    // stations run.
    return Portals{std::min(*start, *last), std::max(*start, *last)};
}

} // namespace

bool ProjectIsOnTheTemplatesTunnel() {
    const std::optional<Portals> portals = TemplateProjectPortals();
    if (!portals) {
        return true;
    }
    // Stations are typed to the millimetre at most; a closer match is the same portal.
    constexpr double kSamePortal = 1e-6;
    // StartPile is compared with the smaller template portal and EndPile with the larger. Both
    // must agree; either one differing gives false.
    return std::fabs(modPublic::StartPile - portals->start) < kSamePortal &&
           std::fabs(modPublic::EndPile - portals->end) < kSamePortal;
}

bool TemplateIsForAnotherPublishedTunnel(CompanionSource source) {
    const bool published = modPublic::StartPile != 0 || modPublic::EndPile != 0;
    return published && TemplateIsForAnotherTunnel(source);
}

bool SaveCompanionFile(const scheme::SchemeWriter& file, const std::string& path, const std::string& what) {
    // The question comes before any write, so a No leaves the earlier file untouched.
    if (!platform::ConfirmUnstorableTexts(file.UnstorableTexts())) {
        return false;
    }
    if (file.Save(path)) {
        return true;
    }
    platform::MsgBox(what + "未能保存:\r\n" + path + "\r\n请检查文件夹是否存在、是否可写入, 磁盘是否已满.",
                     platform::vbOKOnly, "出错");
    return false;
}

void CompanionFileKeeper::noteOpened(const std::string& path, const std::string& wouldWrite) {
    // Cleared first, so that an empty path, or a file that cannot be read, leaves no note from an
    // earlier opening behind.
    noted_ = false;
    if (path.empty()) {
        return;
    }
    std::optional<std::string> read = textfile::ReadBytes(path);
    if (!read) {
        return;
    }
    noted_ = true;
    OwnFilesRead::Note(path);
    onDisk_ = std::move(*read);
    wouldWrite_ = wouldWrite;
}

bool CompanionFileKeeper::keepsFile(const std::string& path, const std::string& bytes) const {
    // With no note, or with bytes that differ from what the window would have written at opening,
    // the file is written.
    if (!noted_ || bytes != wouldWrite_) {
        return false;
    }
    // A file removed or written by something else since gets what the window holds.
    const std::optional<std::string> now = textfile::ReadBytes(path);
    // A file that can no longer be read counts as changed, so the window's bytes are written.
    return now && *now == onDisk_;
}

bool CompanionFileKeeper::save(const scheme::SchemeWriter& file, const std::string& path,
                               const std::string& what) {
    // Short-circuits: a kept file is neither asked about nor written, and counts as saved.
    return keepsFile(path, file.Bytes()) || SaveCompanionFile(file, path, what);
}

namespace {
// The innermost live OwnFilesRead. Each constructor puts itself in front of the previous one
// through outer_, and each destructor restores that one, so collectors must end in the reverse
// order of their making, as scoped objects do.
OwnFilesRead* ownFilesRead = nullptr;
} // namespace

OwnFilesRead::OwnFilesRead() : outer_(ownFilesRead) {
    ownFilesRead = this;
}

OwnFilesRead::~OwnFilesRead() {
    ownFilesRead = outer_;
}

void OwnFilesRead::Note(const std::string& path) {
    // Walks from the innermost collector outward, so every nested collector receives the path;
    // with none alive, the path is dropped.
    for (OwnFilesRead* r = ownFilesRead; r != nullptr; r = r->outer_) {
        r->paths_.push_back(path);
    }
}

OpeningNote::OpeningNote(CompanionFileKeeper& keeper, std::string_view extension,
                         std::function<scheme::SchemeWriter()> contents)
    : keeper_(keeper), extension_(extension), contents_(std::move(contents)) {}

OpeningNote::~OpeningNote() {
    try {
        // The path is worked out only now, at the end of the opening. An empty path still calls
        // noteOpened, which then clears any note without building the window's contents.
        const std::string path = ProjectCompanionPath(extension_);
        keeper_.noteOpened(path, path.empty() ? std::string() : contents_().Bytes());
    } catch (...) {
        // Without a note the window writes its file at close as it always did.
    }
}

} // namespace app
