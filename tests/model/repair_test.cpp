/*
 * Tests checking and repairing an installation, and removing versions and temporary files. The
 * fixture installs game 1.0.0 and starts a Model; tests then damage files behind its back and
 * compare the message and state that follow. Checks and repairs run in the background, so their
 * results count only after settle(), while removals are judged right after the call. A test that
 * changes the record itself starts the Model again to have it read.
 */
#include "foundation/platform/folders.h"
#include "tests/model/model_fixture.h"
#include "tests/support/discs.h"
#include "tests/support/host.h"

#include <fstream>

namespace zvr::launcher {
namespace {

using testing::ElementsAre;

class Repair : public ModelTest {
protected:
    // The members are initialised before this body runs, so install() has already filled root when
    // the Model opens it.
    Repair() { start(); }

    std::optional<Model::Message> check() {
        model->verify();
        settle();
        return model->message;
    }

    std::optional<Model::Message> repair(const std::optional<std::filesystem::path>& source = std::nullopt) {
        // Without a source the repair has to manage with what the installation itself holds.
        model->repair(source);
        settle();
        return model->message;
    }

    const Model::Message in_order = success("Everything is in order.");
    const Model::Message finished = success("Repair finished. Your drivers and saves are untouched.");
    Installation installation = install();
};

// Damages two game files, the start program and the copy of the originals. The check counts the
// first two as "2 damaged file(s)". The repair mends what the packages can supply and then asks
// for the originals, so the state improves from damaged to originals_damaged.
TEST_F(Repair, MendsWhatTheCheckFoundAndAsksForTheDiscLast) {
    EXPECT_EQ(check(), in_order);
    test::corrupt_file(root / "game/1.0.0/assets/track.txt");
    test::corrupt_file(installation.active_program(Component::game));
    test::corrupt_file(root / "ZorvaneRacing.exe");
    platform::remove_quietly(installation.paths.originals() / "quorbin.dat");
    EXPECT_EQ(check(), warning("game 1.0.0 has 2 damaged file(s). The start program is damaged. The copy of "
                               "your Brimholt files is damaged; repair will ask for the disc.",
                               MessageAction::repair));
    EXPECT_EQ(model->state, InstallationState::damaged);
    EXPECT_TRUE(model->check_report);

    EXPECT_EQ(repair(), warning("Your Brimholt files are needed once more. Insert the disc, or choose its "
                                "ISO image or the folder that holds them.",
                                MessageAction::choose_originals));
    EXPECT_EQ(model->state, InstallationState::originals_damaged);
    // The report described damage that is partly mended by now, so it is dropped.
    EXPECT_FALSE(model->check_report);

    // The folder does not exist yet, so the same request comes back and the player can choose
    // again.
    EXPECT_EQ(repair(temp / "disc").value().action, MessageAction::choose_originals);
    test::write_small_disc(temp / "disc");
    EXPECT_EQ(repair(temp / "disc"), finished);
    EXPECT_EQ(model->state, InstallationState::ready);
    EXPECT_EQ(check(), in_order);
}

// The files of 0.9.0 are intact, hence "0 damaged file(s)", but its package could no longer
// restore them, so a repair is offered. The state stays ready because the active version is whole.
TEST_F(Repair, AnUnusablePackageIsDamageOfItsVersion) {
    test::add_version(installation, test::game_recipe("0.9.0", test::Program::placeholder));
    installation.select_version(Component::game, "0.9.0");
    // Selecting 1.0.0 again makes 0.9.0 an inactive version.
    installation.select_version(Component::game, "1.0.0");
    test::corrupt_file(
        installation.package_path(*installation.record.find_version(Component::game, "0.9.0")));
    // The record was changed through the test's own object, so the Model has to read it again.
    start();
    EXPECT_EQ(check(), warning("game 0.9.0 has 0 damaged file(s). ", MessageAction::repair));
    EXPECT_EQ(model->state, InstallationState::ready);
}

// With both copies of the record gone, the check turns into a repair, which is why it ends with
// that message and not with "Everything is in order."
TEST_F(Repair, ACheckWithoutARecordRebuildsIt) {
    platform::remove_quietly(root / "installation.json");
    platform::remove_quietly(root / "installation.json.bak");
    start();
    EXPECT_EQ(check(), finished);
    EXPECT_EQ(model->state, InstallationState::ready);
    EXPECT_EQ(record_on_disk().game.active, "1.0.0");
}

// Whatever can be unpacked or created again is deleted, leaving the record, the packages and the
// stored originals to rebuild from.
TEST_F(Repair, NeedsNothingButTheRecordThePackagesAndTheData) {
    for (const char* name : {"game", "launcher", "locks", "staging", "ZorvaneRacing.exe"})
        ASSERT_TRUE(platform::remove_tree(root / name));
    EXPECT_EQ(repair(), finished);
    EXPECT_EQ(check(), in_order);
}

TEST_F(Repair, WaitsForAnotherWindowAndCanBeTriedAgain) {
    // Held as a second launcher window would hold it, so the repair cannot begin.
    auto other_window = installation.lock_for_change();
    EXPECT_EQ(repair().value().action, MessageAction::try_again);
    other_window.release();
    // Repeats the repair that was turned away, without the player choosing it again.
    model->run_retry();
    settle();
    EXPECT_EQ(model->message, finished);
}

// The active version is refused and stays on disk; the other is deleted together with its folder.
TEST_F(Repair, RemovesAnyVersionButTheActiveOne) {
    test::add_version(installation, test::game_recipe("0.9.0", test::Program::placeholder));
    model->remove_version("1.0.0");
    EXPECT_EQ(model->message, error("The selected version cannot be removed."));
    model->remove_version("0.9.0");
    EXPECT_EQ(model->message, success("Version 0.9.0 was removed."));
    EXPECT_THAT(test::names_in(root / "game"), ElementsAre("1.0.0"));
}

// While a check is the current work, nothing is removed, neither the cache nor the four downloads.
// Afterwards the package and the two partial files go, and notes.txt stays because it is none of
// the launcher's downloads.
TEST_F(Repair, RemovesTemporaryFilesButNoneThatAWorkMayNeed) {
    test::write_text(user_data / "cache/fonts/a", "");
    for (const char* name : {"a.zip", "b.zip.part", "b.zip.part.json", "notes.txt"})
        test::write_text(root / "downloads" / name, "");

    model->verify();
    // Called before settle(), so the check still counts as running.
    model->remove_temporary_files();
    EXPECT_FALSE(platform::path_exists(user_data / "cache"));
    EXPECT_EQ(test::names_in(root / "downloads").size(), 4U);

    settle();
    model->remove_temporary_files();
    EXPECT_THAT(test::names_in(root / "downloads"), ElementsAre("notes.txt"));
    EXPECT_EQ(model->message, success("Temporary files were removed. The game rebuilds what it needs."));
}

TEST_F(Repair, SaysSoWhenATemporaryFileIsInUse) {
    for (const auto& file : {user_data / "cache/fonts/a", root / "downloads/a.zip"}) {
        test::write_text(file, "");
        {
            // Windows refuses to delete a file that is open through an ifstream. The inner block
            // closes it again before the second attempt.
            const std::ifstream in_use(file);
            model->remove_temporary_files();
            EXPECT_EQ(
                model->message,
                warning("Some temporary files could not be removed. Another program may be using them."));
            EXPECT_TRUE(platform::path_exists(file));
        }
        model->remove_temporary_files();
        EXPECT_EQ(model->message, success("Temporary files were removed. The game rebuilds what it needs."));
        EXPECT_FALSE(platform::path_exists(file));
    }
}

// Both folders are links to a place outside the installation. photos.zip has the ending of a
// package, so it would be deleted if the removal followed a link.
TEST_F(Repair, RemovesNothingThroughALink) {
    test::write_text(temp / "elsewhere/photos.zip", "");
    test::make_folder_link(user_data / "cache", temp / "elsewhere");
    test::make_folder_link(root / "downloads", temp / "elsewhere");
    model->remove_temporary_files();
    EXPECT_THAT(test::names_in(temp / "elsewhere"), ElementsAre("photos.zip"));
}

} // namespace
} // namespace zvr::launcher
