#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zvr::entry {

/// Brings up a launcher of the installation at `root` and leaves it running: the one that the record names,
/// else the one before it when that was on trial, else any intact one. Throws, with a text for the player,
/// when none came up.
///
/// Of the record it changes only the launcher's trial, and that without the install lock: a launcher that is
/// busy with a long job must still be brought forward.
void run_entry(const std::filesystem::path& root, const std::vector<std::string>& arguments);

} // namespace zvr::entry
