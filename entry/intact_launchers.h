#pragma once

#include <filesystem>
#include <vector>

namespace zvr::entry {

/// The programs of the launcher versions under `root` whose files all match their manifest, newest first.
/// Needs no record, and leaves out whatever cannot be read.
std::vector<std::filesystem::path> find_intact_launchers(const std::filesystem::path& root);

} // namespace zvr::entry
