/*
 * Keeps the game's Start menu shortcut and composes the text of a desktop entry. The shortcut
 * functions all get their file from `shortcut_path`, so the same name leads to the same file for
 * checking, writing and removing. Writing goes through the shell's COM objects, with each failed
 * step turned into an exception. The desktop entry is plain text built in memory.
 */
#include "launcher/shortcut.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"

#include <windows.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <memory>
#include <stdexcept>

namespace zvr::launcher {
namespace {

using Microsoft::WRL::ComPtr;

/// A thread that already has COM in another model goes on with that one, which serves as well.
class ComScope {
public:
    ComScope() : result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        // A call that found COM already set up in the same model also succeeds and needs its own
        // matching release. A failed one must not be balanced, or it would undo someone else's.
        if (SUCCEEDED(result)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT result;
};

void require(HRESULT result) {
    if (FAILED(result)) throw std::runtime_error("the Start menu shortcut could not be written");
}

std::filesystem::path programs_folder() {
    wchar_t* text = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &text);
    // The buffer is ours to free even after a failure.
    const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> folder(text, CoTaskMemFree);
    if (result != S_OK) throw std::runtime_error("the Start menu folder is not available");
    // The path copies the text before `folder` frees it.
    return folder.get();
}

/// The Exec key has quoting rules of its own, underneath the escapes that all values share.
std::string quote_for_exec(std::string_view program) {
    std::string quoted = "\"";
    for (const char c : program) {
        // For example, a$b% becomes "a\$b%%" with the quotes included. The percent sign is doubled
        // because a single one starts a field code.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::filesystem::path shortcut_path(const std::string& name) {
    return programs_folder() / platform::from_utf8(name + ".lnk");
}

bool has_shortcut(const std::string& /*id*/, const std::string& name) {
    try {
        return platform::path_exists(shortcut_path(name));
    } catch (const std::runtime_error&) {
        // A Start menu folder that cannot be found ends here too.
        return false;
    }
}

void write_shortcut(const MenuEntry& entry) {
    // Declared before the COM pointers, so that they are released before COM is shut down.
    const ComScope com;
    ComPtr<IShellLinkW> link;
    require(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)));
    require(link->SetPath(entry.program.c_str()));
    require(link->SetWorkingDirectory(entry.program.parent_path().c_str()));
    require(link->SetDescription(platform::from_utf8(entry.comment).c_str()));

    ComPtr<IPersistFile> file;
    // The same link object is asked for its file interface, so the values set above are what gets
    // saved.
    require(link.As(&file));
    require(file->Save(shortcut_path(entry.name).c_str(), /*fRemember=*/TRUE));
}

void remove_shortcut(const std::string& /*id*/, const std::string& name) {
    platform::remove_quietly(shortcut_path(name));
}

std::string escape_desktop_value(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // A line break becomes a backslash and the letter n, which keeps each value on its one
        // line.
        if (c == '\\' || c == '\n') escaped += '\\';
        escaped += c == '\n' ? 'n' : c;
    }
    return escaped;
}

std::string write_desktop_entry(const MenuEntry& entry) {
    std::string text = "[Desktop Entry]\n";
    const auto add = [&](const std::string& key, std::string_view value) {
        text += key + "=" + escape_desktop_value(value) + "\n";
    };
    add("Type", "Application");
    add("Version", "1.5");
    add("Name", entry.name);
    add("Comment", entry.comment);
    // Quoted first, then escaped by `add`: one backslash in the path becomes two, then four.
    add("Exec", quote_for_exec(platform::to_utf8(entry.program)));
    add("Icon", platform::to_utf8(entry.icon));
    add("Path", platform::to_utf8(entry.program.parent_path()));
    add("Terminal", "false");
    add("Categories", "Game;ArcadeGame;");
    add("StartupWMClass", entry.id);
    return text;
}

} // namespace zvr::launcher
