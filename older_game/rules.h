#pragma once

#include "foundation/installation_paths.h"
#include "older_game/game_data/original_files.h"

#include <filesystem>
#include <functional>

namespace zvr::launcher {

/// What is accepted as the older game's two files.
struct DataRules {
    app::OriginalFile data;
    app::OriginalFile program;

    /// Proves that the game can open the stored copy, or throws a needs_repair LauncherError. May be empty.
    std::function<void(const app::InstallationPaths&, const std::filesystem::path& user_data_folder)>
        open_check;
};

/// The rules of the supported edition. Their open check leaves the game's font cache in the user data
/// folder. Any thread may call.
const DataRules& canonical_rules();

} // namespace zvr::launcher
