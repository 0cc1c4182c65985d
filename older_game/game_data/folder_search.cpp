/*
 * Tries a list of candidate folders in order of priority until one yields both the data file and
 * the 8 font. A folder is first looked into and noted in a running report; only if it has the data
 * file but no font file are fonts taken out of a program file there. The first full set is
 * completed with a supported program file, where there is one, and returned. The report is thrown
 * once the list is exhausted, so it carries the findings of each folder tried.
 */
#include "older_game/game_data/folder_search.h"

#include "foundation/platform/file.h"
#include "foundation/platform/paths.h"
#include "older_game/game_data/file_names.h"
#include "older_game/game_data/font_cache.h"
#include "older_game/game_data/original_files.h"

#include <vector>

namespace zvr::app {

namespace fs = std::filesystem;

namespace {

struct FolderContents {
    std::optional<fs::path> dat;
    std::optional<fs::path> font8;
    /// Only looked for where there is no font.
    std::optional<fs::path> program;
};

std::vector<DataCandidate> candidates_of(const DataOptions& options) {
    // A folder named by the player stands alone: if it lacks the files, the search fails rather
    // than quietly using another copy.
    if (options.data) return {{*options.data, "--data"}};

    std::vector<DataCandidate> candidates;
    if (options.data_dir_variable) candidates.push_back({*options.data_dir_variable, "ZVR_DATA_DIR"});
    if (!options.program_folder.empty()) {
        candidates.push_back({options.program_folder / "data", "package data folder"});
        candidates.push_back({options.program_folder, "package folder"});
    }
    if (!options.user_data_folder.empty())
        candidates.push_back({options.user_data_folder / "data", "per-user data folder"});
    if (!options.checkout_folder.empty())
        candidates.push_back(
            {options.checkout_folder / "extracted" / "brimholt", "checkout extracted folder"});
    return candidates;
}

FolderContents look_into(const fs::path& folder, const DataOptions& options) {
    // Files named in the options count as found in every folder, and only what is still absent is
    // looked for. With `dat_file` set, for example, the first candidate that supplies a font wins.
    FolderContents found{.dat = options.dat_file, .font8 = options.font8_file};
    if (!found.dat) found.dat = find_file_ignoring_case(folder, original_data_file.name);
    if (!found.font8) found.font8 = find_file_ignoring_case(folder, font8_file_name);
    if (!found.font8) found.font8 = find_file_ignoring_case(folder / "resources", font8_file_name);
    // Being set only without a font, `program` also tells search_folders where the font has to
    // come from.
    if (!found.font8) found.program = find_file_ignoring_case(folder, original_program_file.name);
    return found;
}

std::string report_line(const DataCandidate& candidate, const FolderContents& found) {
    std::string line = "  " + platform::to_utf8(candidate.folder) + " (" + candidate.label + "):";
    line += found.dat ? " DAT found" : " no quorbin.dat";
    if (found.font8) return line + ", fonts found\n";
    return line + (found.program ? ", Brimholt.exe found\n" : ", no Brimholt.exe\n");
}

/// The cached 8 font out of `program`; where that fails, `report` learns why.
std::optional<fs::path> try_to_extract_fonts(const fs::path& program, const DataOptions& options,
                                             std::string& report) {
    const auto bytes = platform::read_file_bytes(program, max_program_bytes);
    if (!bytes) {
        report += "    could not read " + platform::to_utf8(program) + "\n";
        return std::nullopt;
    }
    // A program without a usable font becomes a line in the report and not the end of the search,
    // so a later folder can still succeed.
    try {
        return extract_system_fonts(*bytes, options.user_data_folder);
    } catch (const std::exception& error) {
        report += "    " + platform::to_utf8(program) + ": " + error.what() + "\n";
        return std::nullopt;
    }
}

fs::path choose_program_file(const DataOptions& options, const fs::path& folder) {
    if (options.exe) {
        if (is_supported_program_file(*options.exe)) return *options.exe;
        throw GameDataMissing("--exe does not name the supported Brimholt.exe.\n\n" +
                              platform::to_utf8(*options.exe));
    }
    const auto beside_data = find_file_ignoring_case(folder, original_program_file.name);
    // A file of the right name that is not the supported program is passed over without an error;
    // an empty path stands for none.
    if (beside_data && is_supported_program_file(*beside_data)) return *beside_data;

    // An installation does not fall back on a checkout, even when the player named a data folder
    // of their own.
    if (options.installed_originals || options.checkout_folder.empty()) return {};
    const fs::path in_checkout =
        options.checkout_folder / "original" / "brimholt" / original_program_file.name;
    return is_supported_program_file(in_checkout) ? in_checkout : fs::path();
}

} // namespace

GameDataPaths search_folders(const DataOptions& options) {
    std::string report = "Brimholt game data was not found.\n\n"
                         "Copy quorbin.dat and Brimholt.exe from the root of your Brimholt CD into the "
                         "\"data\" folder next to the zorvane-racing executable, or start the game with "
                         "--data <folder> (for example the mounted CD).\n\n"
                         "Searched:\n";
    for (const DataCandidate& candidate : candidates_of(options)) {
        const FolderContents found = look_into(candidate.folder, options);
        // Noted before any extraction, whose failure then adds its own line beneath this folder's.
        report += report_line(candidate, found);
        // Data file and font are not gathered from two candidates: a folder with a font but no
        // data file is left behind.
        if (!found.dat) continue;

        const bool fonts_from_program = found.program.has_value();
        const auto font8 =
            fonts_from_program ? try_to_extract_fonts(*found.program, options, report) : found.font8;
        if (font8)
            return locate_program_file(options, *found.dat, *font8, candidate.folder, fonts_from_program);
    }
    throw GameDataMissing(report);
}

GameDataPaths locate_program_file(const DataOptions& options, fs::path dat, fs::path font8,
                                  const fs::path& folder, bool fonts_from_program) {
    return {.dat = std::move(dat),
            .font8 = std::move(font8),
            .exe = choose_program_file(options, folder),
            .folder = folder,
            .fonts_from_program = fonts_from_program};
}

} // namespace zvr::app
