#pragma once

#include "installation/installation.h"
#include "updates/plan.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// The caller holds the install lock. `saves` is the path of the saves file.
namespace zvr::launcher {

enum class SwitchResult : std::uint8_t {
    /// The plan's game version is active, or there was nothing to switch.
    done,
    /// The new launcher has to take over; the plan's game version waits for it as the pending one.
    launcher_switched,
    /// The plan's game version waits as the pending one.
    game_running,
};

/// Backs up the saves, then makes an installed game version active, holding the game's lock from before the
/// backup to the end, so the game cannot start meanwhile. Throws LauncherError, with nothing changed, when
/// the version is not installed, cannot open the saves, or the game is running (kind busy). `before_switch`,
/// for tests, runs between the backup and the switch.
void switch_game_version(Installation& installation, const std::string& version,
                         const std::filesystem::path& saves, const std::function<void()>& before_switch = {});

/// `switch_game_version`, but while the game runs `version` is left as the pending one, in the saved record,
/// and the result is game_running instead of the refusal. Otherwise done.
SwitchResult switch_game_version_or_wait(Installation& installation, std::string version,
                                         const std::filesystem::path& saves);

/// Makes the plan's releases active, once `install_releases` has installed them.
SwitchResult switch_to_plan(Installation& installation, const UpdatePlan& plan,
                            const std::filesystem::path& saves);

} // namespace zvr::launcher
