/*
 * Starts the game as a child process and follows it through a small signal file, its exit code and
 * the clock. start_game clears old signal files, counts a trial start and launches; the caller
 * then calls watch again and again until a final phase comes back. The first picture marks the
 * version as good, stop takes the counted start back, and end_failed_trial rolls a version back
 * when its trial went wrong.
 */
#include "model/game_session.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/user_folders.h"
#include "model/log.h"

#include <utility>

namespace zvr::launcher {
namespace {

constexpr std::chrono::seconds slow_start_after{20};
constexpr std::chrono::seconds picture_limit{90};

// Runs before the trial start is counted, so a refusal costs a version on trial nothing.
void refuse_unless_startable(const Installation& installation, const std::filesystem::path& program) {
    if (game_lock_held(installation.paths))
        throw LauncherError(ErrorKind::busy, "The game is already running.");
    if (!platform::is_file(program))
        throw LauncherError(ErrorKind::needs_repair, "The game's program file is missing. Choose Repair.",
                            platform::to_utf8(program));
}

/// Clears out the old ones first: process ids repeat, and a stale "ready" would pass for the new game's.
std::filesystem::path fresh_signal_path(const std::filesystem::path& folder) {
    for (const auto& entry : platform::list_folder(folder))
        if (entry.extension() == ".signal") platform::remove_quietly(entry);

    // Keeps two starts within one launcher process apart: process 4120 gives start-4120-1.signal,
    // then start-4120-2.signal.
    static std::uint32_t starts = 0;
    return folder /
           ("start-" + std::to_string(platform::process_id()) + "-" + std::to_string(++starts) + ".signal");
}

platform::Process start_game_process(const platform::ProcessStart& start) {
    try {
        return platform::start_process(start);
    } catch (const platform::FileError& error) {
        throw LauncherError(ErrorKind::wont_run, "The game could not be started.", error.what());
    }
}

void read_status(GameSession& session) {
    const auto text = platform::read_file(session.signal_path, app::max_signal_file_size);
    if (!text) return;
    app::SignalReport report = app::read_signal(*text);
    session.state = report.state;
    // Kept apart from `state`, which follows the last line: a game that failed after its picture
    // has both `ready` and the state failed.
    session.ready = report.was_ready;
    session.message = std::move(report.detail);
    session.ready_detail = std::move(report.ready_detail);
}

// A failure must not escape, because watch may still have to handle an exit found in the same
// look.
void confirm_version(Installation& installation) {
    try {
        installation.mark_active_good(Component::game);
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): the next picture confirms it instead.
    }
}

void fail(GameSession& session, std::string failure) {
    session.phase = SessionPhase::failed;
    session.failure = std::move(failure);
}

void conclude(GameSession& session, std::uint32_t exit_code) {
    session.exit_code = exit_code;
    platform::remove_quietly(session.signal_path);
    // The order decides: exit code 0 after a picture is a normal end whatever the last line says,
    // and the game's own failure text goes before the general ones. Exit code 0 without a picture
    // is still a failure.
    if (session.ready && exit_code == 0)
        session.phase = SessionPhase::ended;
    else if (session.state == app::SignalState::failed && !session.message.empty())
        fail(session, session.message);
    else if (session.ready)
        fail(session, "The game closed unexpectedly.");
    else
        fail(session, "The game closed before it could show a picture.");
}

} // namespace

bool GameSession::slow_start(TimePoint now) const {
    return phase == SessionPhase::starting && now - started > slow_start_after;
}

SessionPhase GameSession::watch(Installation& installation, TimePoint now) {
    if (!running()) return phase;

    // Asked before the status file is read, so that an ended game's last line is never missed.
    const auto exit = process.poll();
    const bool was_ready = ready;
    // During a race nothing hangs on the file, and the game should have the processor to itself.
    if (!ready || exit) read_status(*this);
    // True once per session. It comes before conclude, so a game that showed its picture and ended
    // between two calls still confirms its version.
    if (ready && !was_ready) {
        phase = SessionPhase::on_screen;
        confirm_version(installation);
    }

    if (exit) {
        conclude(*this, *exit);
    } else if (!ready && now - started > picture_limit) {
        process.stop();
        fail(*this, "The game did not show a picture in time and was stopped.");
    }
    return phase;
}

void GameSession::stop(Installation& installation) {
    if (phase != SessionPhase::starting) return;
    process.stop();
    exit_code = process.poll();
    platform::remove_quietly(signal_path);
    // Final before the record is touched: should uncount_trial_start throw, later calls of watch
    // return at once.
    phase = SessionPhase::stopped;
    installation.uncount_trial_start(Component::game);
}

GameSession start_game(Installation& installation, const app::DisplaySettings& display_settings,
                       const std::filesystem::path& user_data_folder) {
    const auto program = installation.active_program(Component::game);
    refuse_unless_startable(installation, program);
    const auto logs = app::logs_folder(user_data_folder);
    platform::create_folders(logs);

    GameSession session;
    session.signal_path = fresh_signal_path(logs);
    session.log_path = logs / "game.log";
    session.version = installation.record.game.active;

    auto arguments = app::display_arguments(display_settings);
    arguments.emplace_back("--ready-signal");
    arguments.push_back(platform::to_utf8(session.signal_path));

    // Counted beforehand: a version that takes the launcher down with it still uses up its trial.
    installation.count_trial_start(Component::game);
    session.process = start_game_process({.program = program,
                                          .arguments = std::move(arguments),
                                          .folder = program.parent_path(),
                                          .output = session.log_path});
    // Taken after the launch, so the time the launch itself needs does not count towards the
    // limits of 20 and 90 seconds.
    session.started = std::chrono::steady_clock::now();
    return session;
}

std::optional<std::string> end_failed_trial(Installation& installation, Force force) {
    // A reference is needed: `previous` is read after roll_back has changed the record, and a copy
    // would still hold the old value.
    const VersionSlots& game = installation.record.game;
    const bool has_failed = force == Force::yes ? game.trial.has_value() : trial_failed(game);
    if (!has_failed || !installation.roll_back(Component::game, MarkFailed::yes)) return std::nullopt;
    return game.previous;
}

} // namespace zvr::launcher
