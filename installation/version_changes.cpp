/*
 * Switches, tries out, rolls back and removes installed versions of the game and the launcher. The
 * state lives in `record`: for each component, the slots name an active and a previous version and
 * hold an optional trial count, and a change to them is written with save_record before the method
 * returns. Selecting a version opens a trial at 0, starts are counted on it, and mark_active_good
 * or roll_back ends it. Selecting or removing a game version needs the game's lock; a launcher
 * version does not.
 */
#include "foundation/launcher_error.h"
#include "foundation/platform/folders.h"
#include "installation/installation.h"
#include "installation/version_files.h"

#include <utility>
#include <vector>

namespace zvr::launcher {
namespace {

/// Launcher versions change while the game runs; only the game's own must wait.
platform::FileLock lock_game_for(Component component, const app::InstallationPaths& paths,
                                 const char* refusal) {
    return component == Component::game ? lock_game_or_refuse(paths, refusal) : platform::FileLock();
}

/// Throws when `version` is not installed.
bool is_active(const InstallationRecord& record, Component component, const std::string& version) {
    if (!record.find_version(component, version))
        throw LauncherError(ErrorKind::general, "That version is not installed.", version);
    return version == record.slots(component).active;
}

/// Newest first.
std::vector<std::string> spare_versions(const InstallationRecord& record, Component component) {
    const VersionSlots& slots = record.slots(component);
    std::vector<std::string> versions = record.versions_of(component);
    std::erase_if(versions, [&](const std::string& version) {
        return version == slots.active || version == slots.previous || version == record.pending_game;
    });
    return versions;
}

} // namespace

// The check comes before the lock, so choosing the version that is already active succeeds even
// while the game runs.
void Installation::select_version(Component component, std::string version, const char* refusal) {
    if (is_active(record, component, version)) return;
    const auto game_lock = lock_game_for(component, paths, refusal);
    select_version(component, std::move(version), game_lock);
}

void Installation::select_version(Component component, std::string version,
                                  const platform::FileLock& /*game_lock*/) {
    if (is_active(record, component, version)) return;
    VersionSlots& slots = record.slots(component);
    const InstalledVersion* leaving = record.find_version(component, slots.active);
    // A failed version does not become the one to fall back to. With 1.2 active and failed and 1.1
    // previous, selecting 1.3 leaves 1.1 as previous.
    if (leaving && leaving->health != Health::failed) slots.previous = slots.active;
    slots.active = std::move(version);
    slots.trial = 0;
    save_record();
}

void Installation::mark_active_good(Component component) {
    VersionSlots& slots = record.slots(component);
    InstalledVersion* active = record.find_version(component, slots.active);
    // A trial of 0 is still a trial: the test is whether a count is there. Without one, a version
    // already good needs no write.
    if (!active || (!slots.trial && active->health == Health::good)) return;
    active->health = Health::good;
    slots.trial.reset();
    save_record();
}

void Installation::count_trial_start(Component component) {
    auto& trial = record.slots(component).trial;
    if (!trial) return;
    ++*trial;
    save_record();
}

void Installation::uncount_trial_start(Component component) {
    auto& trial = record.slots(component).trial;
    // Takes back one counted start and stops at 0, where the trial stays open.
    if (!trial || *trial == 0) return;
    --*trial;
    save_record();
}

bool Installation::roll_back(Component component, MarkFailed mark_failed) {
    VersionSlots& slots = record.slots(component);
    // Both slots can name the same version: when a failed version is left for the previous one,
    // select_version does not change the previous slot. There is then nothing to swap to.
    if (!record.find_version(component, slots.previous) || slots.previous == slots.active) return false;

    InstalledVersion* leaving = record.find_version(component, slots.active);
    if (leaving && mark_failed == MarkFailed::yes) leaving->health = Health::failed;
    std::swap(slots.active, slots.previous);
    slots.trial.reset();
    // The game version that waits may need the launcher that is being left.
    if (component == Component::launcher) record.pending_game.clear();
    save_record();
    return true;
}

void Installation::remove_version(Component component, std::string_view version) {
    const InstalledVersion* found = record.find_version(component, version);
    if (!found) return;
    // A copy, because `version` may point into the record.
    const InstalledVersion removed = *found;
    VersionSlots& slots = record.slots(component);
    if (removed.version == slots.active)
        throw LauncherError(ErrorKind::general, "The selected version cannot be removed.");
    const auto game_lock = lock_game_for(component, paths, "Close the game before removing a version.");

    // The record goes first: a crash then leaves stray files, never an entry without its files.
    if (slots.previous == removed.version) slots.previous.clear();
    std::erase_if(record.versions, [&](const InstalledVersion& entry) {
        return entry.component == component && entry.version == removed.version;
    });
    save_record();
    remove_version_files(version_folder(component, removed.version));
    platform::remove_quietly(package_path(removed));
}

void Installation::prune_versions(std::size_t keep) {
    try {
        for (const Component component : {Component::game, Component::launcher}) {
            const std::vector<std::string> spare = spare_versions(record, component);
            // `spare` holds copies, newest first, so removals from the record do not disturb the
            // loop. With `keep` 1 and 1.4, 1.3 and 1.2 spare, 1.3 and 1.2 go.
            for (std::size_t i = keep; i < spare.size(); ++i)
                remove_version(component, spare[i]);
        }
    } catch (const LauncherError&) {
        // The game runs. The next start of the launcher prunes again.
        return;
    }
}

} // namespace zvr::launcher
