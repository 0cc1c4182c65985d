/*
 * Decides by which way the game's files are found. A data file and a font named outright are used
 * as they are, an installation's stored copy comes next unless the player named a place, and a
 * search of folders covers the rest. The stored copy is checked here, while the other two ways
 * lead into the folder search's code.
 */
#include "older_game/game_data/locator.h"

#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "older_game/game_data/folder_search.h"
#include "older_game/game_data/font_cache.h"
#include "older_game/game_data/original_files.h"

namespace zvr::app {

namespace fs = std::filesystem;

namespace {

GameDataPaths locate_installed_copy(const fs::path& folder, const fs::path& user_data_folder) {
    const fs::path dat = folder / original_data_file.name;
    const fs::path exe = folder / original_program_file.name;
    // Only the size of the data file is compared; its contents are not read.
    if (platform::size_of_file(dat) != original_data_file.size)
        throw installation_copy_missing(folder, "quorbin.dat is missing or incomplete");
    // The limit is far above the supported size, so a copy that is somewhat too long is still read
    // and then reported as damaged. The bytes that pass the check are the ones the fonts are taken
    // from.
    const auto program = platform::read_file_bytes(exe, max_program_bytes);
    if (!program) throw installation_copy_missing(folder, "Brimholt.exe is missing");
    if (!is_supported_program(*program)) throw installation_copy_missing(folder, "Brimholt.exe is damaged");

    return {.dat = dat,
            .font8 = extract_system_fonts(*program, user_data_folder),
            .exe = exe,
            .folder = folder,
            .fonts_from_program = true};
}

} // namespace

GameDataPaths locate_game_data(const DataOptions& options) {
    // One of the two alone is not enough: it goes on to the search, which looks for its partner.
    if (options.dat_file && options.font8_file)
        return locate_program_file(options, *options.dat_file, *options.font8_file,
                                   options.dat_file->parent_path(), /*fonts_from_program=*/false);

    const bool player_named_a_place = options.data || options.dat_file || options.font8_file;
    if (options.installed_originals && !player_named_a_place)
        return locate_installed_copy(*options.installed_originals, options.user_data_folder);
    return search_folders(options);
}

GameDataMissing installation_copy_missing(const fs::path& folder, const std::string& problem) {
    return GameDataMissing(
        "This installation's copy of " + problem +
        ".\n\nOpen Zorvane Racing and choose Repair. Your drivers and saves are not affected.\n\n" +
        platform::to_utf8(folder));
}

} // namespace zvr::app
