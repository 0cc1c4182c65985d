/*
 * Supplies the one set of rules for the supported files, together with a check that opens a stored
 * copy through the game's own code.
 */
#include "older_game/rules.h"

#include "foundation/launcher_error.h"
#include "older_game/game_data/data_check.h"
#include "older_game/game_data/locator.h"

namespace zvr::launcher {

namespace {

void open_as_the_game_will(const app::InstallationPaths& paths,
                           const std::filesystem::path& user_data_folder) {
    // Locating and checking may fail in many ways; each standard exception becomes `needs_repair`,
    // with its text kept as the detail.
    try {
        const app::DataOptions options{.user_data_folder = user_data_folder,
                                       .installed_originals = paths.originals()};
        app::check_game_data(app::locate_game_data(options));
    } catch (const std::exception& error) {
        throw LauncherError(ErrorKind::needs_repair, "The stored game data could not be opened by the game.",
                            error.what());
    }
}

} // namespace

const DataRules& canonical_rules() {
    // Built on the first call, once even if threads race for it, so the reference stays valid for
    // later callers.
    static const DataRules rules{.data = app::original_data_file,
                                 .program = app::original_program_file,
                                 .open_check = open_as_the_game_will};
    return rules;
}

} // namespace zvr::launcher
