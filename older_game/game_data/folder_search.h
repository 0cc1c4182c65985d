#pragma once

#include "older_game/game_data/locator.h"

#include <filesystem>
#include <string>

// The locator's ways for a game that does not run from an installation.
namespace zvr::app {

struct DataCandidate {
    std::filesystem::path folder;
    /// Where the folder came from, for the report.
    std::string label;
};

/// Takes the first candidate folder that has the data file and a font, or a program file with the font in
/// it. Throws a GameDataMissing that tells what was found in each.
GameDataPaths search_folders(const DataOptions& options);

/// Completes a result with the supported program file: the player's "--exe", the one in `folder`, the
/// checkout's, or none. Throws GameDataMissing when "--exe" names any other file.
GameDataPaths locate_program_file(const DataOptions& options, std::filesystem::path dat,
                                  std::filesystem::path font8, const std::filesystem::path& folder,
                                  bool fonts_from_program);

} // namespace zvr::app
