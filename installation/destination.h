#pragma once

#include "installation/manifest.h"
#include "older_game/rules.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zvr::launcher {

/// The subfolder that is used when the chosen folder is a drive's top or holds other things.
inline constexpr std::string_view product_folder_name = "Zorvane Racing";

/// A folder that can hold an installation.
struct Destination {
    /// Need not exist yet.
    std::filesystem::path folder;
    bool has_record = false;
    /// Bytes that this user may still write there.
    std::uint64_t free = 0;
};

/// Judges the player's choice, or throws a LauncherError of kind destination_unsuitable or no_space.
/// `source_folder` holds the older game's files and may be empty. Leaves nothing on the disk.
Destination inspect_destination(const std::filesystem::path& chosen,
                                const std::filesystem::path& source_folder, std::uint64_t needed);

/// The bytes that a setup is taken to need; `setup_bytes` is the size of all its packages.
std::uint64_t space_needed(const DataRules& rules, const std::vector<VersionManifest>& setup_manifests,
                           std::uint64_t setup_bytes);

std::filesystem::path default_installation_folder();

/// Whether `folder` holds a game that was unpacked by hand beside its data, and no installation.
bool looks_like_game_folder(const std::filesystem::path& folder);

/// The file that is there from the start of a setup to its end. It lets a setup that stopped before its
/// first record was saved go on in the same folder.
std::filesystem::path setup_marker_path(const std::filesystem::path& root);

[[noreturn]] void throw_destination_unsuitable(const std::string& message, const std::string& detail = {});

} // namespace zvr::launcher
