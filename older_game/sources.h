#pragma once

#include "older_game/iso9660/image.h"
#include "older_game/originals.h"
#include "older_game/rules.h"

#include <filesystem>
#include <string>
#include <vector>

// Looking for the two files. Only names and sizes are read, and nothing is written. Any thread may call.
namespace zvr::launcher {

/// Finds the pair at a place that the player chose: a drive, a folder, one of the two files, or a disc
/// image. Where the top holds neither file, its folder "data" is tried. Throws a LauncherError that tells
/// the player what is wrong.
Originals open_source(const DataRules& rules, const std::filesystem::path& where);

/// The roots of the CD-ROM and removable drives that `open_source` accepts, in the order of their letters.
std::vector<std::filesystem::path> find_discs(const DataRules& rules);

/// A folder that cannot be listed has no candidates.
FoundFiles match_folder(const DataRules& rules, const std::filesystem::path& folder);

/// Throws iso9660::Error for a candidate that does not lie in the image in one piece.
FoundFiles match_image_folder(const DataRules& rules, const std::filesystem::path& image,
                              const std::vector<iso9660::Entry>& entries);

/// For a place that fails while it is looked at: a LauncherError of kind source_missing.
[[noreturn]] void throw_unreadable_source(std::string detail);

} // namespace zvr::launcher
