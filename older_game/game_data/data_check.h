#pragma once

#include "older_game/game_data/locator.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zvr::app {

/// Reads all that the game takes from the files at its start: the resource index, both fonts and every
/// table. Returns one line of JSON that names the files read. Throws std::runtime_error for the first
/// thing that is unusable, FileError when the data file cannot be read. Writes nothing.
std::string check_game_data(const GameDataPaths& paths);

/// Throws std::runtime_error naming `item` unless `ok`.
void require_usable(bool ok, std::string_view item);

/// The path as a JSON string, less its control characters.
std::string json_quote_path(const std::filesystem::path& path);

} // namespace zvr::app
