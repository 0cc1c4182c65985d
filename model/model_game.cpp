/*
 * Starts the game, watches it once a frame and turns its end into a message and a fresh state.
 * play() creates the session, and finish_session() advances its phase for as long as it runs. A
 * failed session first tries to end the trial of its game version. Then the session is dropped,
 * the installation is opened again from disk, and a pending version gets its chance.
 */
#include "model/model.h"

#include <utility>

namespace zvr::launcher {

void Model::play() {
    if (!can_play()) return;
    clear_message();
    // can_play() saw only the stored state; the files are hashed again here because they may have
    // changed since.
    refresh_state();
    if (state != InstallationState::ready) return;
    if (attempt([this] { session = start_game(*installation, display_settings, config.user_data_folder); },
                [this] { play(); }))
        log("started game " + session->version);
}

void Model::cancel_game_start() {
    if (attempt([this] { session->stop(*installation); }))
        set_message(MessageSeverity::info, "The start was cancelled.");
    // Dropped even when stop() threw; attempt() has then already reported the error.
    session.reset();
}

void Model::finish_session() {
    // Closed under the running game: no version is left to confirm or to roll back.
    if (!installation) return session.reset();

    // Kept from before watch(), which may move the phase on, so that on_game_picture() runs on the
    // change to `on_screen` and not in every later frame.
    const SessionPhase before = session->phase;
    const SessionPhase phase = session->watch(*installation, std::chrono::steady_clock::now());
    if (phase == SessionPhase::on_screen && before != phase) on_game_picture();
    if (session->running()) return;

    // Must come before the reset, because the report reads the failure, the exit code and the
    // ready detail from the session.
    if (phase == SessionPhase::failed) report_game_failure();
    session.reset();
    reopen_after_session();
}

void Model::on_game_picture() {
    log("ready: " + session->ready_detail);
    keep_last_good_picture();
    if (!settings.keep_open) close_now = true;
}

void Model::report_game_failure() {
    // The signed form is what gets logged: 0xC0000005 appears as -1073741819. A session without an
    // exit code is logged as -1.
    const auto code = session->exit_code ? static_cast<std::int32_t>(*session->exit_code) : -1;
    log("game failed: " + session->failure + " code " + std::to_string(code));

    const Action again = [this] { play(); };
    if (const auto failed = end_game_trial(Force::yes))
        return set_message(MessageSeverity::warning,
                           "Version " + *failed +
                               " does not work on this computer. You are back on version " +
                               active_game_version() + ".",
                           MessageAction::try_again, again);

    // The picture is blamed only when the session left no ready detail and the settings differ
    // from the defaults.
    const bool picture_to_blame = session->ready_detail.empty() && display_settings != app::DisplaySettings{};
    set_message(MessageSeverity::error, session->failure,
                picture_to_blame ? MessageAction::reset_picture : MessageAction::try_again, again);
}

std::optional<std::string> Model::end_game_trial(Force force) {
    try {
        return end_failed_trial(*installation, force);
    } catch (const std::exception& error) {
        log(error.what());
        return std::nullopt;
    }
}

void Model::reopen_after_session() {
    if (!has_record(installation_folder)) {
        missing_folder = installation_folder;
        state = InstallationState::missing;
        return;
    }
    // How the session ended matters more than anything that opening has to say.
    auto outcome = std::pair(message, retry);
    open_installation(installation_folder);
    // Without a message from the session, whatever opening reported stays. The pending version
    // comes afterwards and may still replace either.
    if (outcome.first) std::tie(message, retry) = std::move(outcome);
    apply_pending_version();
}

} // namespace zvr::launcher
