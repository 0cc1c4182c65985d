#include "updates/switch_versions.h"

#include "foundation/launcher_error.h"
#include "installation/save_backups.h"

#include <utility>

namespace zvr::launcher {
namespace {

void refuse_if_saves_are_newer(const InstalledVersion& game, const std::filesystem::path& saves) {
    if (saves_schema_supported(saves, game.profile_schema)) return;
    throw LauncherError(
        ErrorKind::saves_too_new,
        "Your drivers and saves were written by a newer version, which version " + game.version +
            " cannot open. Nothing was changed. You can restore an older backup under Saves and try again.");
}

} // namespace

void switch_game_version(Installation& installation, const std::string& version,
                         const std::filesystem::path& saves, const std::function<void()>& before_switch) {
    InstallationRecord& record = installation.record;
    const InstalledVersion* game = record.find_version(Component::game, version);
    if (!game) throw LauncherError(ErrorKind::general, "That version is not installed.", version);
    refuse_if_saves_are_newer(*game, saves);
    // Held through the switch: a game that started during the backup could be writing the saves being copied,
    // and a restore of that torn copy would later overwrite good saves.
    const auto game_lock = lock_game_or_refuse(installation.paths, game_is_running_text);

    take_backup(saves, record.game.active);
    if (before_switch) before_switch();
    // From here on the entry's text is used: `version` may be the very one that is cleared.
    record.pending_game.clear();
    if (game->version == record.game.active)
        installation.save_record();
    else
        installation.select_version(Component::game, game->version, game_lock);
}

// By value: the caller's text may be the pending version, which the switch clears before it is refused.
SwitchResult switch_game_version_or_wait(Installation& installation, std::string version,
                                         const std::filesystem::path& saves) {
    try {
        switch_game_version(installation, version, saves);
        return SwitchResult::done;
    } catch (const LauncherError& error) {
        if (error.kind != ErrorKind::busy) throw;
    }
    installation.record.pending_game = std::move(version);
    installation.save_record();
    return SwitchResult::game_running;
}

SwitchResult switch_to_plan(Installation& installation, const UpdatePlan& plan,
                            const std::filesystem::path& saves) {
    InstallationRecord& record = installation.record;
    if (plan.launcher && plan.launcher->version != record.launcher.active) {
        record.pending_game = plan.game ? plan.game->version : "";
        installation.select_version(Component::launcher, plan.launcher->version);
        return SwitchResult::launcher_switched;
    }
    if (!plan.game) return SwitchResult::done;
    return switch_game_version_or_wait(installation, plan.game->version, saves);
}

} // namespace zvr::launcher
