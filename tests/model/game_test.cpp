#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "tests/model/model_fixture.h"

namespace zvr::launcher {
namespace {

using namespace std::chrono_literals;
using test::Program;
using testing::ElementsAre;
using testing::HasSubstr;

class Game : public ModelTest {
protected:
    /// Starts the launcher with 1.1.0 on trial, and 1.0.0 to fall back to.
    void start_with_trial(const test::PackageRecipe& newer = test::game_recipe("1.1.0")) {
        // The version has to be added and selected before start, so that the launcher opens with
        // it already active and on trial.
        test::add_version(installation, newer);
        installation.select_version(Component::game, "1.1.0");
        start();
    }

    /// Until it holds its lock and has written all that it ever will.
    void play_without_picture() {
        steer_game({.picture = false});
        model->play();
        // value() throws when play did not open a session, so a refused start ends the test
        // instead of being polled.
        poll_until([this] { return model->session.value().state == app::SignalState::starting; });
    }

    Installation installation = install(Program::stand_in);
};

TEST_F(Game, PlaysToANormalEnd) {
    // A signal left by an earlier run already says "ready". If it were believed, the game would
    // seem to be on screen before it is, so the start must remove it.
    test::write_text(logs / "launcher-7.signal", "ready\n");
    start_with_trial();
    model->display_settings.mode = app::DisplayMode::borderless;
    play_until_on_screen();

    // A copy, because the path is checked once more after the game has ended.
    const auto signal = model->session->signal_path;
    const stand_in::Start started = stand_in::recorded_starts(logs).at(0);
    EXPECT_THAT(started.arguments, ElementsAre("--display-mode", "borderless", "--scaling", "fit", "--filter",
                                               "nearest", "--ready-signal", platform::to_utf8(signal)));
    EXPECT_EQ(platform::from_utf8(started.working_folder), root / "game" / "1.1.0");
    EXPECT_FALSE(platform::path_exists(logs / "launcher-7.signal"));
    // A picture on screen ends the trial and makes the current display settings the last good
    // ones.
    EXPECT_EQ(record_on_disk().game.trial, std::nullopt);
    EXPECT_EQ(app::load_display_settings(model->last_good_display_path()).settings, model->display_settings);

    // None of these four calls may do anything while the game is on screen; even cancel leaves it
    // running.
    model->play();
    model->verify();
    model->use_version("1.0.0");
    model->cancel();
    EXPECT_EQ(model->work, Work::none);
    EXPECT_TRUE(model->game_running());

    quit_game();
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_TRUE(model->can_play());
    EXPECT_FALSE(model->close_now);
    EXPECT_FALSE(platform::path_exists(signal));
}

TEST_F(Game, OutlivesALauncherThatDoesNotComeBack) {
    start();
    model->settings.keep_open = false;
    play_until_on_screen();
    EXPECT_TRUE(model->close_now);

    // Opens a second launcher while the first one's game is still running. It has no session for
    // that game and can tell only from the lock.
    start();
    model->play();
    EXPECT_EQ(model->message, error("The game is already running.", MessageAction::try_again));

    // Asks the game itself to quit, since this launcher did not start it.
    stand_in::request_quit(logs);
    ASSERT_TRUE(test::eventually([&] { return !game_lock_held(installation.paths); }));
    model->run_retry();
    EXPECT_TRUE(model->game_running());
    quit_game();
}

TEST_F(Game, EachFailureGetsItsTextAndThePictureIsBlamedOnlyWhenThereWasNone) {
    // The action depends on the picture: without one a reset of the picture settings is offered,
    // otherwise another try. An exit code of 0 is still a failure when no picture came, and an
    // empty failure text is replaced by a general one.
    const std::pair<stand_in::Steering, Model::Message> cases[] = {
        {{.picture = false, .exit_code = 0},
         error("The game closed before it could show a picture.", MessageAction::reset_picture)},
        {{.picture = false, .failure = "No such mode.", .exit_code = 1},
         error("No such mode.", MessageAction::reset_picture)},
        {{.failure = "Out of memory.", .exit_code = 3}, error("Out of memory.", MessageAction::try_again)},
        {{.failure = "", .exit_code = -5}, error("The game closed unexpectedly.", MessageAction::try_again)},
    };
    start();
    // Differs from the default, so that a reset of the picture settings has something to undo.
    model->display_settings.filter = app::Filter::linear;
    for (const auto& [steering, expected] : cases) {
        steer_game(steering);
        play_until_it_ends();
        EXPECT_EQ(model->message, expected);
    }
    EXPECT_THAT(logged(), HasSubstr("game failed: The game closed unexpectedly. code -5"));
}

TEST_F(Game, ANewVersionThatFailsOnTrialIsRolledBack) {
    auto broken = test::game_recipe("1.1.0");
    broken.steering = {.headless = true, .picture = false, .exit_code = 3};
    start_with_trial(broken);
    play_until_it_ends();
    EXPECT_EQ(model->message,
              warning("Version 1.1.0 does not work on this computer. You are back on version 1.0.0.",
                      MessageAction::try_again));
    // The failure is kept on disk, so it is still known after a restart.
    EXPECT_EQ(record_on_disk().find_version(Component::game, "1.1.0")->health, Health::failed);

    model->run_retry();
    // The retry plays the version that was rolled back to, not the one that failed.
    EXPECT_EQ(model->session.value().version, "1.0.0");
    quit_game();
    EXPECT_EQ(model->message, std::nullopt);
}

TEST_F(Game, IsStoppedAfterNinetySecondsWithoutAPicture) {
    start();
    play_without_picture();
    GameSession& session = *model->session;
    // The time is passed in, so no test has to wait. Both limits are exclusive: exactly 20 s is
    // not slow yet and exactly 90 s is not too late; one nanosecond more is.
    EXPECT_FALSE(session.slow_start(session.started + 20s));
    EXPECT_TRUE(session.slow_start(session.started + 20s + 1ns));
    EXPECT_EQ(session.watch(installation, session.started + 90s), SessionPhase::starting);
    EXPECT_EQ(session.watch(installation, session.started + 90s + 1ns), SessionPhase::failed);
    // watch has stopped the process itself by the time it reports the failure; the poll below
    // turns that into the message.
    EXPECT_TRUE(session.process.poll());

    model->poll();
    EXPECT_EQ(model->message,
              error("The game did not show a picture in time and was stopped.", MessageAction::try_again));
}

TEST_F(Game, OnScreenHasNoTimeLimit) {
    start();
    play_until_on_screen();
    EXPECT_EQ(model->session->watch(installation, model->session->started + 5h), SessionPhase::on_screen);
    quit_game();
}

TEST_F(Game, ACancelledStartDoesNotCountAgainstTheVersion) {
    start_with_trial();
    play_without_picture();
    EXPECT_EQ(record_on_disk().game.trial, 1U);

    model->cancel();
    EXPECT_EQ(model->message, info("The start was cancelled."));
    // Zero is not the same as empty: the version is still on trial, but the cancelled start has
    // been taken off its count.
    EXPECT_EQ(record_on_disk().game.trial, 0U);
    EXPECT_TRUE(test::eventually([&] { return !game_lock_held(installation.paths); }));
    EXPECT_TRUE(model->can_play());
}

TEST_F(Game, ACancelThatCannotSaveTheRecordSaysSo) {
    start_with_trial();
    play_without_picture();
    // Makes the save fail that would take the start off the count. The game must be stopped and
    // the session dropped all the same.
    block_record();
    model->cancel();
    EXPECT_THAT(model->message.value().text, testing::StartsWith("A file could not be"));
    EXPECT_FALSE(model->session);
    EXPECT_TRUE(test::eventually([&] { return !game_lock_held(installation.paths); }));
}

TEST_F(Game, TryAgainNeverStartsItForAnotherOperationsFailure) {
    start();
    steer_game({.exit_code = 3});
    // Each of these fails for a reason of its own: a backup folder that does not exist, the one
    // installed version, and a lock held elsewhere.
    const Model::Action operations[] = {
        [&] { model->restore_backup({.folder = temp / "gone"}); },
        [&] { model->remove_version("1.0.0"); },
        [&] {
            // Held until the lambda ends. When the retry is run the lock is free again, so it
            // cannot be what keeps the game from starting.
            const auto other_window = installation.lock_for_change();
            model->use_version("1.0.0");
        },
    };
    for (const auto& operation : operations) {
        // Gives the model a retry that would start the game, which the operation's own failure
        // must then replace.
        play_until_it_ends();
        ASSERT_EQ(model->message.value().action, MessageAction::try_again);
        operation();
        EXPECT_EQ(model->message.value().action, MessageAction::none) << model->message->text;
        model->run_retry();
        EXPECT_FALSE(model->session);
    }
}

TEST_F(Game, IsNotStartedWhenItWasDamagedSinceTheWindowOpened) {
    start();
    // Done after start, so only a check made by play itself can notice it.
    test::corrupt_file(installation.active_program(Component::game));
    model->play();
    EXPECT_FALSE(model->session);
    EXPECT_EQ(model->state, InstallationState::damaged);
}

TEST_F(Game, AVersionThatIsNoProgramIsReportedAndItsStartStaysCounted) {
    start_with_trial(test::game_recipe("1.1.0", Program::placeholder));
    model->play();
    EXPECT_EQ(model->message, error("The game could not be started.", MessageAction::try_again));
    // The start is counted before the program is launched and, unlike a cancelled one, is not
    // taken back.
    EXPECT_EQ(record_on_disk().game.trial, 1U);
}

TEST_F(Game, APendingVersionTakesOverAfterTheRace) {
    // A placeholder will do, as this version is selected but not run.
    test::add_version(installation, test::game_recipe("1.1.0", Program::placeholder));
    start();
    play_until_on_screen();
    // Written to disk while the game runs, so the model can learn of it only by reading the record
    // again when the game ends.
    installation.record.pending_game = "1.1.0";
    installation.save_record();
    quit_game();
    EXPECT_EQ(model->message, success("Version 1.1.0 is ready to play."));
    EXPECT_EQ(record_on_disk().game.active, "1.1.0");
}

TEST_F(Game, AnInstallationThatVanishedDuringTheRaceIsAskedFor) {
    start();
    play_until_on_screen();
    platform::remove_quietly(root / "installation.json");
    // The backup has to go as well, or the record could be restored from it.
    platform::remove_quietly(root / "installation.json.bak");
    quit_game();
    EXPECT_EQ(model->state, InstallationState::missing);
    EXPECT_EQ(model->missing_folder, root);
}

} // namespace
} // namespace zvr::launcher
