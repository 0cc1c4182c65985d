/*
 * Tests how saves are protected when versions change and backups are restored. The fixture moves
 * from 1.0.0 to 2.0.0, which leaves a backup of "old laps", and then puts newer saves in place.
 * The tests try to go back or to restore, and check the message as well as the save file, since a
 * refusal must leave it unchanged.
 */
#include "tests/model/model_fixture.h"

namespace zvr::launcher {
namespace {

class Saves : public ModelTest {
protected:
    /// Leaves the player on 2.0.0, with saves that 1.0.0 cannot open and a backup of those it can.
    Saves() {
        auto newer = test::game_recipe("2.0.0", test::Program::placeholder);
        // A higher schema than that of 1.0.0 is what makes the saves of 2.0.0 unreadable to it.
        newer.profile_schema = 2;
        test::add_version(installation, newer);
        // The saves must exist before the switch, because the switch is what backs them up.
        test::write_text(saves, "old laps");
        start();
        model->use_version("2.0.0");
        EXPECT_EQ(model->message, success("Version 2.0.0 is selected."));
        test::write_text(saves, "new laps");
        // Marks the saves as written by the newer schema; without it, going back to 1.0.0 would
        // not be refused.
        test::write_text(app::schema_marker_path(saves), "2");
    }

    Installation installation = install();
};

TEST_F(Saves, TooNewForAVersionAreRefusedUntilABackupIsRestored) {
    model->use_previous_version();
    EXPECT_EQ(model->message.value().action, MessageAction::show_backups);
    EXPECT_EQ(record_on_disk().game.active, "2.0.0");

    const BackupEntry backup = model->backups().at(0);
    model->restore_backup(backup);
    // The message shows the first ten characters of the time, the length of a date such as
    // 1970-01-01.
    EXPECT_EQ(model->message, success("The backup from " + backup.taken.substr(0, 10) +
                                      " is back. The saves it replaced were backed up first."));
    EXPECT_EQ(test::read_text(saves), "old laps");
    // The newest backup comes first, so this entry is now the one made of the saves that were just
    // replaced.
    const BackupEntry replaced = model->backups().at(0);
    EXPECT_EQ(replaced.version, "2.0.0");
    EXPECT_EQ(test::read_text(replaced.folder / saves.filename()), "new laps");

    model->use_previous_version();
    EXPECT_EQ(model->message, success("Version 1.0.0 is selected."));
    EXPECT_EQ(record_on_disk().game.active, "1.0.0");
}

TEST_F(Saves, AreNotRestoredUnderARunningGame) {
    // Held to the end of the test, so the game counts as running throughout.
    const auto running_game = lock_game(installation.paths);
    model->restore_backup(model->backups().at(0));
    EXPECT_EQ(model->message, error("Close the game before restoring a backup."));
    EXPECT_EQ(test::read_text(saves), "new laps");
}

// In both cases the request is dropped without a message, and the saves stay as they are.
TEST_F(Saves, AreLeftAloneWhileAWorkRunsOrNoInstallationIsOpen) {
    // Fetched while the installation is open, since it is needed again after the close.
    const BackupEntry backup = model->backups().at(0);
    model->begin(Work::check, [this](ProgressSink&) { gate.wait_here(); }, [] {});
    model->restore_backup(backup);
    EXPECT_EQ(model->message, std::nullopt);
    // The worker waits at the gate, so it must be opened before settle() can finish.
    gate.open();
    settle();

    model->close_installation();
    model->restore_backup(backup);
    EXPECT_EQ(model->message, std::nullopt);
    EXPECT_EQ(test::read_text(saves), "new laps");
}

} // namespace
} // namespace zvr::launcher
