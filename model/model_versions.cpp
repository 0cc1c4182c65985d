/*
 * Installs updates, switches between installed game versions and reports how a switch ended.
 * use_version selects an installed version directly and sends any other through fetch_version to
 * install_plan, which runs run_update as a job. That job works on an Installation of its own and
 * hands it back in an UpdateOutcome, which the completion moves into the model. A running game is
 * met differently on the two routes: an update leaves its version pending, while a direct choice
 * is refused.
 */
#include "foundation/launcher_error.h"
#include "model/model.h"
#include "updates/install_releases.h"
#include "updates/switch_versions.h"

#include <utility>

namespace zvr::launcher {
namespace {

struct UpdateOutcome {
    Installation installation;
    SwitchResult result = SwitchResult::done;
};

/// Runs on the job thread.
UpdateOutcome run_update(const Model::Config& config, const std::filesystem::path& root,
                         const UpdatePlan& plan, const std::filesystem::path& saves, ProgressSink& sink) {
    Installation installation = Installation::open({root});
    const auto lock = installation.lock_for_change();
    // Another holder of the lock may have saved the record after `open` read it, so it is read
    // again once the lock is held.
    installation.load_record();

    const auto client = config.http_client_factory();
    install_releases(installation, plan, *config.update_service, *client, config.probe, sink);
    // The switch comes after all releases are installed; if one of them throws, the active version
    // is still the old one. From here on the job is announced as not cancellable.
    sink.step("Switching versions", 0, Cancellable::no);
    const SwitchResult result = switch_to_plan(installation, plan, saves);
    return {std::move(installation), result};
}

/// The player's choice does not wait for the game to end, so its refusal must not say that it does.
void switch_unless_game_runs(Installation& installation, const std::string& version,
                             const std::filesystem::path& saves) {
    try {
        switch_game_version(installation, version, saves);
    } catch (const LauncherError& refusal) {
        // Only the busy refusal is reworded. Other errors pass on unchanged, with their own kind
        // and text.
        if (refusal.kind != ErrorKind::busy) throw;
        throw LauncherError(ErrorKind::busy, "Close the game before choosing another version.");
    }
}

} // namespace

void Model::update_now() {
    // The retry calls this method again instead of keeping the plan, so it uses whatever plan is
    // current by then.
    if (plan.has_releases()) install_plan(plan, [this] { update_now(); });
}

void Model::install_plan(const UpdatePlan& chosen, Action again) {
    const auto outcome = std::make_shared<UpdateOutcome>();
    // The plan, root and saves path are copied into the job, so `plan` may be replaced while it
    // runs. The job and its completion share `outcome`.
    begin(
        Work::update,
        [&config = config, root = installation_folder, chosen, saves = saves_path(),
         outcome](ProgressSink& sink) { *outcome = run_update(config, root, chosen, saves, sink); },
        [this, outcome] {
            // This must come first: the refreshes and the report below read the record of the new
            // installation.
            installation = std::move(outcome->installation);
            refresh_state();
            refresh_plan();
            report_switch(outcome->result);
        },
        std::move(again));
}

void Model::report_switch(SwitchResult result) {
    switch (result) {
    case SwitchResult::done:
        set_message(MessageSeverity::success,
                    "Version " + active_game_version() + " is ready. The previous version stays available.");
        break;
    case SwitchResult::launcher_switched:
        // No message is set here, since the two flags ask for this run to close and the launcher
        // to start again.
        close_now = true;
        relaunch = true;
        break;
    case SwitchResult::game_running:
        awaiting_game_end = true;
        set_message(MessageSeverity::info, "Version " + installation->record.pending_game +
                                               " is installed and takes over when the running game ends.");
        break;
    }
}

void Model::use_version(const std::string& version) {
    if (!installation || !idle()) return;
    clear_message();
    // An installed version needs no update check, so it can be chosen offline. Any other needs a
    // check that has not expired; without one, nothing happens beyond clearing the message.
    if (installation->record.find_version(Component::game, version))
        select_installed_version(version);
    else if (update_check && !update_check->expired && config.update_service)
        fetch_version(version);
}

// By value: the caller's text may lie in the record, which is about to be read anew.
void Model::select_installed_version(std::string version) {
    if (attempt_change([&] { switch_unless_game_runs(*installation, version, saves_path()); }))
        set_message(MessageSeverity::success, "Version " + version + " is selected.");
    // Done after a refusal as well, because the attempt may have read the record anew.
    refresh_state();
    refresh_plan();
}

void Model::fetch_version(const std::string& version) {
    // Captures a copy of the text, since a retry can come long after the caller's string is gone.
    const Action again = [this, version] { use_version(version); };
    attempt(
        [&] {
            install_plan(plan_version(*update_check, installation->record, *config.update_service, version),
                         again);
        },
        again);
}

void Model::use_previous_version() {
    if (installation && !installation->record.game.previous.empty())
        use_version(installation->record.game.previous);
}

} // namespace zvr::launcher
