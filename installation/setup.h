#pragma once

#include "foundation/progress.h"
#include "installation/destination.h"
#include "installation/installation.h"
#include "older_game/originals.h"
#include "older_game/rules.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace zvr::launcher {

struct InstallRequest {
    Destination destination;
    /// Needed only when the destination holds no intact copy of the older game's files.
    std::optional<Originals> originals;
    std::vector<PackageLocation> packages;
    /// The per-user data folder, with the game's cache and the saves.
    std::filesystem::path user_data;
    /// Runs between the backup of the saves and the switch to a newer game version, where a game that starts
    /// is still refused. Tests start one there; the launcher leaves it empty.
    std::function<void()> before_game_switch;
};

/// Makes the destination a complete installation, and takes the install lock to do so. It also continues a
/// setup that stopped, mends the versions it carries, and moves an installation on to newer ones after
/// backing up the saves. A record that cannot be read is first made again from the kept packages, so that
/// the versions installed earlier stay known.
///
/// It stops at the first failure (LauncherError, FileError or Cancelled). What was finished by then stays,
/// and is not done again by the next run.
Installation run_install(const DataRules& rules, const InstallRequest& request, const BuildInfoProbe& probe,
                         ProgressSink& sink);

} // namespace zvr::launcher
