#pragma once

#include <filesystem>

// Nothing here looks at the disk or creates anything. An empty path means that no folder can be named.
namespace zvr::app {

/// Where the settings, saves, backups, logs and the cache of this user live.
std::filesystem::path user_data_folder();

/// Holds the launcher's log, the game's output and the status files.
std::filesystem::path logs_folder(const std::filesystem::path& user_data);

/// Holds what the game makes again when it is missing.
std::filesystem::path cache_folder(const std::filesystem::path& user_data);

/// The folder that holds the running program's file.
std::filesystem::path program_folder();

} // namespace zvr::app
