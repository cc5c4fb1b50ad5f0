// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace scheme {
class SchemeReader;
class SchemeWriter;
} // namespace scheme

/// The file a scheme window keeps beside the project (the project's name with the window's own
/// extension) and the template it starts from when the project has none yet.
namespace app {

/// The local path of the open project's file with `extension` (".sj") in place of its own; "" for an
/// unnamed project, which has nothing to name the file after.
std::string ProjectCompanionPath(std::string_view extension);

/// The local path of the shipped template "normal" + `extension` in the program's configfiles folder.
std::string TemplateCompanionPath(std::string_view extension);

/// Opens the project's file, else the template; false when neither can be read.
bool OpenCompanionOrTemplate(scheme::SchemeReader& in, const std::string& projectPath,
                             const std::string& templatePath);

/// Which file OpenCompanionOrTemplate opened.
enum class CompanionSource { None, Project, Template };
/// As OpenCompanionOrTemplate, and says which file it opened.
CompanionSource OpenCompanionOrTemplateFrom(scheme::SchemeReader& in, const std::string& projectPath,
                                            const std::string& templatePath);

/// A scheme file's bytes as they are: the project's own file, else the template's; `source` says which
/// (None, with no path, when neither can be read).
struct CompanionBytes {
    CompanionSource source = CompanionSource::None;
    std::string path;
    std::string bytes;
};
CompanionBytes ReadCompanionOrTemplateBytes(std::string_view extension);

/// Tells the engineer that the scheme file at `path` (the window's `fileName`, "单竖井送排式通风方案文件")
/// is cut short or damaged, and that what could not be read shows `inPlace` ("窗口的初始值", "空").
void SayFileDamaged(const std::string& fileName, const std::string& path,
                    const std::string& inPlace = "窗口的初始值");
/// Table keys as the messages list them: "TabA03_1A, TabA03_1B".
std::string TableKeyList(const std::vector<std::string>& keys);
/// Tells the engineer that the tables `keys` were not found in the table file, and `consequence` (what
/// becomes of what needs them, "与之相关的系数将按0计算.").
void SayTablesMissing(const std::vector<std::string>& keys, const std::string& consequence);

/// Whether the open project's tunnel is the one the shipped templates were designed for: its portal
/// stations (modPublic::StartPile, modPublic::EndPile) are those of the template project
/// (configfiles\Normal.req). A scheme template holds a whole design at that tunnel's stations, which is
/// the template's own and no other tunnel's; true also when the template project cannot be read, since
/// nothing then says the tunnels differ.
bool ProjectIsOnTheTemplatesTunnel();

/// True when a window that opened `source` must leave out what the template holds at the template
/// tunnel's stations and its results: the template was opened for a tunnel other than its own.
inline bool TemplateIsForAnotherTunnel(CompanionSource source) {
    return source == CompanionSource::Template && !ProjectIsOnTheTemplatesTunnel();
}

/// As TemplateIsForAnotherTunnel, for the lighting steps, which take the project's own tunnel from what the
/// main window publishes: with no portal published (both stations 0) there is no tunnel of the project's
/// own to take, and the template stands whole.
bool TemplateIsForAnotherPublishedTunnel(CompanionSource source);

/// Saves the window's file as a whole. Texts GBK cannot store are listed first with the question whether to
/// save them with "?"; a No keeps the earlier file and returns false without another word. A file that cannot
/// be written is said so (what + "未能保存:" and the path, under "出错"), since the window's data would
/// otherwise be lost without a word; the earlier file stays as it was. True when written.
bool SaveCompanionFile(const scheme::SchemeWriter& file, const std::string& path, const std::string& what);

/// What a window's own file held when the window opened it. Opening may empty results of other inputs in
/// the window; that is what the window shows, not a change of the file: closed untouched, the window leaves
/// the file with the bytes it read, so that the stored results stay until a calculation or an input the
/// engineer changes replaces them. A window that opened a template, or no file, writes as always.
class CompanionFileKeeper {
public:
    /// Notes that the window, just opened, would write `wouldWrite` to `path`, the project's file, which
    /// holds what it read; nothing is noted when there is no such file.
    void noteOpened(const std::string& path, const std::string& wouldWrite);
    /// Whether writing `bytes` to `path` would only write back what opening changed in the window: the
    /// file still holds what the window read and the window would write what it would have written then.
    bool keepsFile(const std::string& path, const std::string& bytes) const;
    /// A calculation replaces what the file held, also where it gives what the opening showed: from here on
    /// the window writes what it holds.
    void calculated() { noted_ = false; }
    /// As SaveCompanionFile, except that a file kept (keepsFile) is left as it is, which counts as saved.
    bool save(const scheme::SchemeWriter& file, const std::string& path, const std::string& what);

private:
    bool noted_ = false;
    std::string onDisk_;     // the file's bytes as read
    std::string wouldWrite_; // what the window would have written then
};

/// While one lives, the paths of the files of their own that windows read as they open, in the order read:
/// what a check that goes through every window's own file takes them from, so that no list of them is
/// kept by hand.
class OwnFilesRead {
public:
    OwnFilesRead();
    ~OwnFilesRead();
    OwnFilesRead(const OwnFilesRead&) = delete;
    OwnFilesRead& operator=(const OwnFilesRead&) = delete;
    const std::vector<std::string>& paths() const { return paths_; }
    /// A window opening read `path`, a file of its own (which it keeps as it read it until it is changed).
    static void Note(const std::string& path);

private:
    std::vector<std::string> paths_;
    OwnFilesRead* outer_;
};

/// Made first thing in a window's opening: when the opening ends, however it ends, it notes in `keeper`
/// what the window would then write to the project's file with `extension`, after every box the opening
/// emptied or computed.
class OpeningNote {
public:
    OpeningNote(CompanionFileKeeper& keeper, std::string_view extension,
                std::function<scheme::SchemeWriter()> contents);
    ~OpeningNote();
    OpeningNote(const OpeningNote&) = delete;
    OpeningNote& operator=(const OpeningNote&) = delete;

private:
    CompanionFileKeeper& keeper_;
    std::string extension_;
    std::function<scheme::SchemeWriter()> contents_;
};

} // namespace app
