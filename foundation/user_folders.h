#pragma once

#include <filesystem>

// Neither query looks at the disk or creates anything. An empty path means that no folder can be named.
namespace zvr::app {

/// Where the settings, saves, backups, logs and the cache of this user live.
std::filesystem::path user_data_folder();

/// The folder that holds the running program's file.
std::filesystem::path program_folder();

} // namespace zvr::app
