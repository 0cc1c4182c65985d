#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The game's entry in the applications menu. Main thread only. Failures are std::runtime_error with a
// technical text for the log.
namespace zvr::launcher {

struct MenuEntry {
    /// The window class in a desktop entry. A shortcut is known by its name alone.
    std::string id;
    std::string name;
    std::string comment;
    std::filesystem::path program;
    /// For a desktop entry. A shortcut shows its program's own icon.
    std::filesystem::path icon;
};

/// The shortcut's file in the user's Start menu, whether it exists or not.
std::filesystem::path shortcut_path(const std::string& name);

/// Never throws: a shortcut that cannot be named is not there.
bool has_shortcut(const std::string& id, const std::string& name);

/// Creates or replaces the shortcut.
void write_shortcut(const MenuEntry& entry);

/// Throws only when there is no Start menu; a shortcut that is missing or cannot be removed is no failure.
void remove_shortcut(const std::string& id, const std::string& name);

std::string escape_desktop_value(std::string_view text);

/// The text of a freedesktop.org desktop entry, version 1.5. Writes no file.
std::string write_desktop_entry(const MenuEntry& entry);

} // namespace zvr::launcher
