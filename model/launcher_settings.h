#pragma once

#include "updates/channel.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The launcher's own preferences, kept as launcher.json in the user data folder.
namespace zvr::launcher {

struct LauncherSettings {
    /// In percent, from 100 to 200.
    std::int32_t text_scale = 100;
    bool high_contrast = false;
    bool reduced_motion = false;
    /// Come back after the game. Otherwise the launcher ends once the game is on screen.
    bool keep_open = true;
    /// Look for updates when the window opens.
    bool check_on_start = true;
    Channel channel = Channel::stable;
    /// The installation folders used so far, as UTF-8, most recent first.
    std::vector<std::string> installations;

    bool operator==(const LauncherSettings&) const = default;
};

std::filesystem::path settings_path(const std::filesystem::path& folder);

/// Never fails: a text with any member that cannot be used gives the defaults for all of them.
LauncherSettings settings_from_json(std::string_view text);
LauncherSettings read_settings(const std::filesystem::path& folder);

/// `fallback` when the member is missing; one that is there must be a boolean.
bool json_bool_or(const nlohmann::json& object, const char* key, bool fallback);

std::string settings_to_json(const LauncherSettings& settings);

/// Creates `folder` when needed. A failure throws and leaves the file as it was.
void write_settings(const std::filesystem::path& folder, const LauncherSettings& settings);

/// Puts `folder` first, and forgets the folders that no longer hold an installation.
void remember_installation(LauncherSettings& settings, const std::filesystem::path& folder);

} // namespace zvr::launcher
