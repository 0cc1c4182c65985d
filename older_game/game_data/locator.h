#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

// How the game finds the older game's files. The launcher runs the same code to prove that it will.
namespace zvr::app {

/// What the caller knows about where the files may be. An empty path is not searched.
struct DataOptions {
    /// The player's "--data": the only folder searched.
    std::optional<std::filesystem::path> data;
    /// The data file and the 8 font themselves. Each is taken on trust.
    std::optional<std::filesystem::path> dat_file;
    std::optional<std::filesystem::path> font8_file;
    std::filesystem::path program_folder;
    /// Also receives the font cache.
    std::filesystem::path user_data_folder;
    /// A working copy of the game's sources.
    std::filesystem::path checkout_folder;
    /// The folder named by ZVR_DATA_DIR.
    std::optional<std::filesystem::path> data_dir_variable;
    /// The player's "--exe".
    std::optional<std::filesystem::path> exe;
    /// An installation's stored copy; used unless `data`, `dat_file` or `font8_file` is set.
    std::optional<std::filesystem::path> installed_originals;
};

struct GameDataPaths {
    std::filesystem::path dat;
    std::filesystem::path font8;
    /// The supported program file. May be empty, except for an installation's copy.
    std::filesystem::path exe;
    /// Where the data was found.
    std::filesystem::path folder;
    /// Whether `font8` was taken out of a program file into the cache.
    bool fonts_from_program = false;
};

/// `what()` is a report of several lines, to be shown to the player unchanged.
class GameDataMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Finds the files, or throws GameDataMissing. Writes the font cache when the fonts come from a program
/// file; for an installation's copy, a failure to do so passes out unchanged. Never reads the data file.
GameDataPaths locate_game_data(const DataOptions& options);

/// The report that sends the player to the launcher's repair.
GameDataMissing installation_copy_missing(const std::filesystem::path& folder, const std::string& problem);

} // namespace zvr::app
