/*
 * Runs the update check as a job and turns what it finds into the state, text and plan for the
 * pages. check_updates starts a job unless one exists, and finish_update_check collects it: the
 * result is adopted, the error reported or, after a change of channel, a new check begun.
 * adopt_check keeps the result in `update_check`, from which refresh_plan can derive the plan anew
 * whenever the record has changed.
 */
#include "foundation/launcher_error.h"
#include "model/jobs.h"
#include "model/model.h"

#include <utility>

namespace zvr::launcher {

void Model::check_updates() {
    if (!config.has_update_service() || !installation || update_job) return;
    update_state = UpdateState::checking;
    const auto result = std::make_shared<UpdateCheck>();
    // Folder and channel are copied, so a later change of the settings does not reach a check
    // under way. The job fills `result`, and the completion reads it after the join.
    update_job = std::make_unique<Job>(
        [&config = config, folder = installation_folder, channel = settings.channel,
         result](ProgressSink& sink) {
            const auto client = config.http_client_factory();
            *result =
                check_for_updates(folder, *client, *config.update_service, channel, config.clock(), sink);
        },
        [this, result] { adopt_check(std::move(*result)); });
}

void Model::finish_update_check() {
    // Moving the job out clears `update_job`; while that is set, the check_updates call below
    // would return at once.
    const auto ended = std::move(update_job);
    ended->worker.join();
    // Tested before the error, so that a cancelled check is dropped whether it succeeded, failed
    // or stopped early.
    if (ended->is_cancel_requested()) {
        // The channel has changed since this check began: whatever it found is not what the player wants.
        update_state = UpdateState::not_checked;
        check_updates();
    } else if (ended->error) {
        report_failed_check(ended->error);
    } else {
        ended->completion();
    }
}

void Model::report_failed_check(const std::exception_ptr& error) {
    update_state = UpdateState::check_failed;
    try {
        // Rethrowing lets the handlers sort the stored error by type. The text of a LauncherError
        // is shown to the player; other exceptions get a general sentence, and their own text goes
        // to the log.
        std::rethrow_exception(error);
    } catch (const LauncherError& failure) {
        update_text = failure.what();
        log(log_text(failure));
    } catch (const std::exception& failure) {
        update_text = "The check for updates did not finish.";
        log(failure.what());
    } catch (const Cancelled&) {
        update_state = UpdateState::not_checked;
        update_text.clear();
    }
}

void Model::adopt_check(UpdateCheck&& check) {
    update_check = std::move(check);
    update_dismissed = false;
    // No marks are made while work runs, because a finished update replaces `installation` with
    // its own object.
    if (installation && work == Work::none) note_withdrawals();
    refresh_plan();
}

void Model::note_withdrawals() {
    attempt_change([this] {
        if (mark_withdrawn_versions(installation->record, *update_check)) installation->save_record();
    });
    const InstalledVersion* active =
        installation->record.find_version(Component::game, active_game_version());
    if (active && !active->revoked.empty())
        set_message(MessageSeverity::warning, "Version " + active->version + " was withdrawn: " +
                                                  active->revoked + " Choose another version when you can.");
}

void Model::refresh_plan() {
    // Cleared first, so that an early return leaves no releases to install from an older check.
    plan = {};
    if (!update_check || !installation) return;
    if (update_check->expired) {
        update_state = UpdateState::expired;
        update_text =
            "The update information is out of date. Nothing new can be installed until it is renewed.";
        return;
    }
    plan = plan_update(*update_check, installation->record, *config.update_service);
    update_text = plan.note;
    // Releases take precedence over a note. Without releases, a note gives note_only and an empty
    // one up_to_date.
    if (plan.has_releases())
        update_state = UpdateState::available;
    else
        update_state = plan.note.empty() ? UpdateState::up_to_date : UpdateState::note_only;
}

void Model::set_channel(Channel channel) {
    if (channel == settings.channel) return;
    settings.channel = channel;
    save_settings();
    // These findings belong to the channel just left, so nothing may be installed from them any
    // more.
    update_check.reset();
    plan = {};
    // The new channel's check starts when the cancelled one has been collected.
    if (update_job) {
        update_job->request_cancel();
        update_state = UpdateState::checking;
        return;
    }
    // Without a client no check can ever run, and the pages should not say that one is due.
    if (config.has_update_service()) update_state = UpdateState::not_checked;
    check_updates();
}

} // namespace zvr::launcher
