/*
 * Tests what a Model finds and does when it opens an installation: the state it reports, which
 * remembered folder it takes, and how trials and pending versions end. Tests prepare files on
 * disk, call start(), and compare the Model's state and message with the record read back from
 * disk. Steps that wait for the window need on_window_shown() after start(), and a pending switch
 * that was held up is taken up by a later poll(). A lock from lock_game stands for a running game
 * until it is reset.
 */
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "tests/model/model_fixture.h"

namespace zvr::launcher {
namespace {

using test::Program;
using testing::ElementsAre;

class Opening : public ModelTest {
protected:
    /// For a launcher that runs from no installation.
    void start_remembering(const std::vector<std::filesystem::path>& folders) {
        LauncherSettings settings;
        for (const auto& folder : folders)
            settings.installations.push_back(platform::to_utf8(folder));
        write_settings(user_data, settings);
        // With no folder of its own, the launcher has to turn to the remembered ones. The settings
        // are written first because start() reads them.
        config.installation_folder.clear();
        start();
    }

    // Each call builds a new Model, so the state is judged afresh from the disk. It also expects
    // that opening gives no message.
    InstallationState state_at_start() {
        start();
        EXPECT_EQ(model->message, std::nullopt);
        return model->state;
    }

    Installation install_with_pending_game() {
        Installation installation = install();
        // Set before add_version, because no save follows here and the tests read the pending
        // version from the disk.
        installation.record.pending_game = "1.1.0";
        test::add_version(installation, test::game_recipe("1.1.0", Program::placeholder));
        return installation;
    }
};

// The damage piles up without any repair in between, so each step shows which state wins over the
// earlier ones: an incomplete installation, for example, outranks a damaged game file.
TEST_F(Opening, TheStateNamesTheWorstDamage) {
    Installation installation = install();
    EXPECT_EQ(state_at_start(), InstallationState::ready);
    EXPECT_EQ(model->update_state, UpdateState::no_service);

    platform::remove_tree(installation.paths.originals());
    EXPECT_EQ(state_at_start(), InstallationState::originals_damaged);

    test::corrupt_file(root / "game/1.0.0/assets/track.txt");
    EXPECT_EQ(state_at_start(), InstallationState::damaged);

    installation.record.complete = false;
    installation.save_record();
    EXPECT_EQ(state_at_start(), InstallationState::partial);

    // Both copies have to be unreadable, since the backup copy would otherwise stand in for the
    // record.
    test::write_text(root / "installation.json", "{");
    test::write_text(root / "installation.json.bak", "{");
    EXPECT_EQ(state_at_start(), InstallationState::damaged);
    // The state is the same as for a damaged game file, but here no installation could be opened
    // at all.
    EXPECT_FALSE(model->installation);
}

// Nothing remembered gives none, while remembered folders that are all absent give missing and
// name the first of them. Once root exists, it is used although the folder before it in the list
// is still gone.
TEST_F(Opening, TheFirstRememberedFolderThatIsStillThereIsUsed) {
    start_remembering({});
    EXPECT_EQ(model->state, InstallationState::none);

    start_remembering({temp / "gone", root});
    EXPECT_EQ(model->state, InstallationState::missing);
    EXPECT_EQ(model->missing_folder, temp / "gone");

    install();
    model->find_installation_again();
    EXPECT_EQ(model->state, InstallationState::ready);
    EXPECT_EQ(model->installation_folder, root);
}

TEST_F(Opening, ThePlayerCanShowAMovedInstallation) {
    install();
    start_remembering({temp / "gone"});
    // This folder exists, because the settings were written into it, but it holds no installation.
    model->use_installation_folder(user_data);
    EXPECT_EQ(model->message,
              error("Zorvane Racing is not installed in that folder.", MessageAction::choose_folder));

    // The folder above the installation is accepted too, and root itself is what gets remembered.
    // The folder that is gone drops out of the list.
    model->use_installation_folder(root.parent_path());
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_EQ(model->state, InstallationState::ready);
    EXPECT_THAT(read_settings(user_data).installations, ElementsAre(platform::to_utf8(root)));
}

TEST_F(Opening, SettingsThatCannotBeSavedAreOnlyLogged) {
    install();
    start_remembering({});
    // start_remembering writes this file, so it can be replaced by a folder only afterwards.
    // Saving then fails, which the player is not told.
    platform::remove_quietly(settings_path(user_data));
    platform::create_folders(settings_path(user_data));
    model->use_installation_folder(root);
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_EQ(model->state, InstallationState::ready);
    EXPECT_THAT(logged(), testing::HasSubstr("launcher.json"));
}

// One counted start leaves the trial of 1.1.0 open. The second would end it, but while the game
// holds its lock that start may still succeed, so the return to 1.0.0 waits until the lock is
// gone.
TEST_F(Opening, TwoUnconfirmedStartsEndATrialUnlessTheGameStillRuns) {
    Installation installation = install();
    test::add_version(installation, test::game_recipe("1.1.0", Program::placeholder));
    installation.select_version(Component::game, "1.1.0");
    installation.count_trial_start(Component::game);
    EXPECT_EQ(state_at_start(), InstallationState::ready);

    installation.count_trial_start(Component::game);
    auto running_game = lock_game(installation.paths);
    EXPECT_EQ(state_at_start(), InstallationState::ready);

    // Releases the lock, as the end of the game would.
    running_game.reset();
    start();
    EXPECT_EQ(model->message,
              warning("Version 1.1.0 did not start properly. You are back on version 1.0.0."));
    EXPECT_EQ(record_on_disk().game.active, "1.0.0");
}

// The running launcher is 0.3.0 while 0.4.0 is selected, so it must neither confirm the trial nor
// replace the entry program. It still prunes the games 0.8.0, 0.9.0 and 1.0.0 down to the last
// two.
TEST_F(Opening, OnlyTheActiveLauncherConfirmsItselfButAnyPrunes) {
    Installation installation = install();
    for (const char* version : {"0.8.0", "0.9.0"})
        test::add_version(installation, test::game_recipe(version, Program::placeholder));
    test::add_version(installation, test::launcher_recipe("0.4.0", Program::placeholder));
    installation.select_version(Component::launcher, "0.4.0");

    start();
    model->on_window_shown();
    // Zero means a trial without a counted start; an absent value, as expected further down, means
    // that no trial is open.
    EXPECT_EQ(record_on_disk().launcher.trial, 0U);
    EXPECT_EQ(test::read_text(root / "ZorvaneRacing.exe"), "the entry program of 0.3.0");
    EXPECT_THAT(test::names_in(root / "game"), ElementsAre("0.9.0", "1.0.0"));
    EXPECT_THAT(read_settings(user_data).installations, ElementsAre(platform::to_utf8(root)));

    // The same installation is opened again, now by the version that is on trial.
    config.launcher_version = "0.4.0";
    start();
    model->on_window_shown();
    EXPECT_EQ(record_on_disk().launcher.trial, std::nullopt);
    EXPECT_EQ(test::read_text(root / "ZorvaneRacing.exe"), "the entry program of 0.4.0");
}

// A pending version waits without a message until the lock is free, whereas a version the player
// picks is refused at once with an error.
TEST_F(Opening, WhileTheGameRunsOnlyAPendingVersionWaits) {
    auto running_game = lock_game(install_with_pending_game().paths);
    start();
    model->on_window_shown();
    model->poll();
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_EQ(record_on_disk().pending_game, "1.1.0");

    model->use_version("1.1.0");
    EXPECT_EQ(model->message, error("Close the game before choosing another version."));

    running_game.reset();
    // This poll finds the lock free and makes the switch.
    model->poll();
    EXPECT_EQ(model->message, success("Version 1.1.0 is ready to play."));
    EXPECT_EQ(record_on_disk().game.active, "1.1.0");
}

// The hook runs after the Model has decided to switch and before it does, which is the moment when
// a game could slip in.
TEST_F(Opening, APendingVersionWaitsForAGameThatStartsJustBeforeTheSwitch) {
    const Installation installation = install_with_pending_game();
    std::optional<platform::FileLock> running_game;
    int switches = 0;
    config.before_pending_switch = [&] {
        // Only the first attempt meets a running game; a later one passes and can succeed.
        if (++switches == 1) running_game = lock_game(installation.paths);
    };
    start();
    model->on_window_shown();
    for (int frame = 0; frame < 3; ++frame)
        model->poll();
    // No frame tries again while the game holds its lock.
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_EQ(record_on_disk().pending_game, "1.1.0");
    EXPECT_EQ(record_on_disk().game.active, "1.0.0");

    running_game.reset();
    // With the lock gone, one poll is enough to switch and to clear the pending version.
    model->poll();
    EXPECT_EQ(model->message, success("Version 1.1.0 is ready to play."));
    EXPECT_EQ(record_on_disk().game.active, "1.1.0");
    EXPECT_EQ(record_on_disk().pending_game, "");
}

// The marker says that the saves have schema 2, which 1.1.0 cannot open. The refusal clears the
// pending version, or each start would run into it again.
TEST_F(Opening, APendingVersionThatIsRefusedIsNotTriedAgain) {
    install_with_pending_game();
    test::write_text(app::schema_marker_path(saves), "2");
    start();
    model->on_window_shown();
    EXPECT_EQ(model->message.value().action, MessageAction::show_backups);
    EXPECT_EQ(record_on_disk().game.active, "1.0.0");
    EXPECT_EQ(record_on_disk().pending_game, "");
}

} // namespace
} // namespace zvr::launcher
