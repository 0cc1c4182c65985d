/*
 * Turns a check's releases into a plan of what to install. releases_for narrows them to one
 * component and target and sorts them; newest_launcher_release and plan_update walk that list and
 * stop at the first release that passes, so the order decides the result. plan_update searches by
 * itself, while plan_version starts from a version that was named. In both, the game is matched
 * against the launcher that will run it once the plan is carried out. mark_withdrawn_versions
 * stands apart and is the one function that changes the record.
 */
#include "updates/plan.h"

#include "foundation/launcher_error.h"
#include "foundation/version.h"

#include <algorithm>

namespace zvr::launcher {
namespace {

bool can_run(const std::string& launcher_version, const Release& game) {
    return !version_less(launcher_version, game.min_launcher);
}

// A version without an entry has not failed. The match is by version alone, so another archive
// under a failed version still counts as failed.
bool has_failed_here(const Release& release, const InstallationRecord& record) {
    const InstalledVersion* installed = record.find_version(release.component, release.version);
    return installed && installed->health == Health::failed;
}

/// Update now installs a launcher release unless that very archive is installed, and switches to it unless
/// it is active, so it passes over this one. An older launcher than the active one sees it offered: one
/// that the entry program fell back to, or an old program that the player started.
bool is_active_here(const Release& launcher, const InstallationRecord& record) {
    const InstalledVersion* installed = record.find_version(Component::launcher, launcher.version);
    return installed && installed->sha256 == launcher.sha256 && launcher.version == record.launcher.active;
}

/// The game releases worth updating to, newest first.
std::vector<Release> newer_games(const UpdateCheck& check, const InstallationRecord& record,
                                 const UpdateService& service) {
    std::vector<Release> games = releases_for(check, Component::game, service.target);
    std::erase_if(games, [&](const Release& game) {
        // Drops the active version as well as older ones: with 2.1 active, 2.2 stays and 2.1 goes.
        return !version_less(record.game.active, game.version) || game.is_withdrawn() ||
               has_failed_here(game, record);
    });
    return games;
}

} // namespace

std::vector<Release> releases_for(const UpdateCheck& check, Component component, std::string_view target) {
    std::vector<Release> releases;
    for (const Release& release : check.releases)
        if (release.component == component && release.target == target) releases.push_back(release);
    // The arguments are swapped to sort downwards.
    std::ranges::sort(releases,
                      [](const Release& a, const Release& b) { return version_less(b.version, a.version); });
    return releases;
}

std::optional<Release> newest_launcher_release(const UpdateCheck& check, const UpdateService& service) {
    for (const Release& release : releases_for(check, Component::launcher, service.target))
        if (!release.is_withdrawn() && version_less(service.launcher_version, release.version))
            return release;
    return std::nullopt;
}

UpdatePlan plan_update(const UpdateCheck& check, const InstallationRecord& record,
                       const UpdateService& service) {
    UpdatePlan plan;
    plan.launcher = newest_launcher_release(check, service);
    // Games are judged by the launcher that would run them after the update: with 1.0 running and
    // 1.2 on offer, a game that needs 1.1 qualifies.
    const std::string launcher_afterwards = plan.launcher ? plan.launcher->version : service.launcher_version;

    for (const Release& game : newer_games(check, record, service)) {
        if (can_run(launcher_afterwards, game)) {
            plan.game = game;
            break;
        }
        // Only the newest game that cannot run is named. The search goes on, so a plan may hold
        // both this note and an older game.
        if (plan.note.empty())
            plan.note = "Version " + game.version + " needs launcher " + game.min_launcher +
                        ", which is not available yet.";
    }

    // A launcher that failed here is dropped only now, after the game was chosen for it, so the
    // game is tested again with the running launcher. With 1.0 running and 1.2 failed, a game that
    // needs 1.1 goes too, and one that needs 1.0 stays.
    if (plan.launcher && has_failed_here(*plan.launcher, record)) {
        plan.launcher.reset();
        if (plan.game && !can_run(service.launcher_version, *plan.game)) plan.game.reset();
    }
    // The game stays: it was chosen for the active launcher, which runs it from the next start on.
    if (plan.launcher && is_active_here(*plan.launcher, record)) plan.launcher.reset();
    return plan;
}

// The record has no say here: a named version may be older than the active one or have failed
// before.
UpdatePlan plan_version(const UpdateCheck& check, const InstallationRecord& /*record*/,
                        const UpdateService& service, const std::string& version) {
    UpdatePlan plan;
    for (const Release& game : releases_for(check, Component::game, service.target))
        if (game.version == version && !game.is_withdrawn()) plan.game = game;
    if (!plan.game) throw LauncherError(ErrorKind::general, "That version is not available.", version);
    // A launcher that can already run the game is left alone, even when a newer one is on offer.
    if (can_run(service.launcher_version, *plan.game)) return plan;

    plan.launcher = newest_launcher_release(check, service);
    if (!plan.launcher || !can_run(plan.launcher->version, *plan.game))
        throw LauncherError(ErrorKind::general,
                            "Version " + version + " needs a newer launcher, which is not available yet.");
    return plan;
}

bool mark_withdrawn_versions(InstallationRecord& record, const UpdateCheck& check) {
    bool changed = false;
    for (const Release& release : check.releases) {
        InstalledVersion* installed = record.find_version(release.component, release.version);
        // A version installed from another archive or for another target keeps its own note, since
        // the release says nothing about it.
        if (!installed || installed->target != release.target || installed->sha256 != release.sha256)
            continue;
        if (installed->revoked == release.revoked) continue;
        // This works both ways: a note that the feed has since changed or taken back is changed or
        // taken back here too.
        installed->revoked = release.revoked;
        changed = true;
    }
    return changed;
}

} // namespace zvr::launcher
