/*
 * Checks how an installation's record moves as versions are selected, tried, confirmed, rolled
 * back, removed and pruned. The tests act on the installation in memory and compare mostly with
 * the record read back from disk, so a change that was not saved shows up as a failure.
 * VersionSlots lists the selected version, the one before it and the number of trial starts; an
 * empty count means that no trial is under way.
 */
#include "tests/installation/helpers.h"

namespace zvr::launcher {
namespace {

using namespace test;
using enum Component;
using testing::ElementsAre;

class VersionChanges : public WithInstallation {
protected:
    // Puts 1.1.0 beside the 1.0.0 that is already selected, so there is a second game version to
    // move to.
    VersionChanges() { add_version(installation, quick_game("1.1.0")); }

    Health saved_health(const char* version) const {
        return saved_record().find_version(game, version)->health;
    }
};

TEST_F(VersionChanges, ASelectedVersionIsOnTrialUntilItIsConfirmed) {
    installation.select_version(game, "1.1.0");
    // The count is unsigned and still 0 here. Taking one away has to leave 0 and not wrap around.
    installation.uncount_trial_start(game);
    EXPECT_EQ(saved_record().game, (VersionSlots{"1.1.0", "1.0.0", 0}));

    installation.count_trial_start(game);
    installation.count_trial_start(game);
    // Selecting the version that is already selected must not restart its trial, so the count
    // stays at 2.
    installation.select_version(game, "1.1.0");
    EXPECT_EQ(saved_record().game.trial, 2U);
    installation.uncount_trial_start(game);
    EXPECT_EQ(saved_record().game.trial, 1U);

    installation.mark_active_good(game);
    // Once a version is confirmed, a further start must not open a new trial.
    installation.count_trial_start(game);
    EXPECT_EQ(saved_record().game, (VersionSlots{"1.1.0", "1.0.0", std::nullopt}));
    EXPECT_EQ(saved_health("1.1.0"), Health::good);
}

TEST_F(VersionChanges, AVersionThatFailedIsNeverTheOneToFallBackTo) {
    // No version was selected before 1.0.0, so there is nothing to go back to and the call answers
    // false.
    EXPECT_FALSE(installation.roll_back(game, MarkFailed::yes));
    installation.select_version(game, "1.1.0");
    EXPECT_TRUE(installation.roll_back(game, MarkFailed::yes));
    EXPECT_EQ(saved_record().game, (VersionSlots{"1.0.0", "1.1.0", std::nullopt}));
    EXPECT_EQ(saved_health("1.1.0"), Health::failed);

    add_version(installation, quick_game("1.2.0"));
    installation.select_version(game, "1.1.0");
    // Before this call the slots hold 1.1.0 and 1.0.0. Normally 1.1.0 would become the previous
    // version, but it has failed, so 1.0.0 keeps that slot.
    installation.select_version(game, "1.2.0");
    EXPECT_EQ(saved_record().game, (VersionSlots{"1.2.0", "1.0.0", 0}));

    EXPECT_TRUE(installation.roll_back(game, MarkFailed::no));
    EXPECT_EQ(saved_health("1.2.0"), Health::untested);
}

TEST_F(VersionChanges, OnlyRollingTheLauncherBackDropsTheWaitingGameVersion) {
    add_version(installation, quick_launcher("0.4.0"));
    installation.select_version(launcher, "0.4.0");
    installation.select_version(game, "1.1.0");
    // Set in memory only. The rollback that follows saves the record and carries this to disk with
    // it.
    installation.record.pending_game = "1.1.0";

    installation.roll_back(game, MarkFailed::yes);
    EXPECT_EQ(saved_record().pending_game, "1.1.0");
    installation.roll_back(launcher, MarkFailed::yes);
    EXPECT_EQ(saved_record().pending_game, "");
}

TEST_F(VersionChanges, RefusalsChangeNothing) {
    add_version(installation, quick_launcher("0.4.0"));
    const auto before = contents_of(root);
    const auto running_game = lock_game(installation.paths);

    // 0.4.0 is installed, but as a launcher, so a search among the game's versions must not find
    // it.
    refusal(ErrorKind::general, "That version is not installed.",
            [&] { installation.select_version(game, "0.4.0"); });
    refusal(ErrorKind::busy, "The game is running. The change waits until it ends.",
            [&] { installation.select_version(game, "1.1.0"); });
    refusal(ErrorKind::general, "The selected version cannot be removed.",
            [&] { installation.remove_version(game, "1.0.0"); });
    refusal(ErrorKind::busy, "Close the game before removing a version.",
            [&] { installation.remove_version(game, "1.1.0"); });
    // With no spare allowed, 1.1.0 would have to go. While the game runs, pruning leaves it and
    // raises no error.
    installation.prune_versions(0);
    EXPECT_EQ(contents_of(root), before);
    EXPECT_EQ(installation.record, saved_record());

    // The lock belongs to the game alone and does not hold up the launcher.
    EXPECT_NO_THROW(installation.select_version(launcher, "0.4.0"));
}

TEST_F(VersionChanges, RemovingAVersionSparesFilesThatAreNotItsOwn) {
    installation.select_version(game, "1.1.0");
    write_text(game_folder() / "mods" / "mine.txt", "x");

    // The argument is the record's own previous slot, which this same call empties.
    installation.remove_version(game, installation.record.game.previous);
    EXPECT_THAT(saved_record().versions_of(game), ElementsAre("1.1.0"));
    EXPECT_EQ(saved_record().game.previous, "");
    EXPECT_THAT(names_in(game_folder()), ElementsAre("mods"));
    EXPECT_THAT(names_in(root / "packages"),
                ElementsAre("game-1.1.0-windows-x86_64.zip", "launcher-0.3.0-windows-x86_64.zip"));
}

TEST_F(VersionChanges, PruningKeepsWhatIsInUseAndTheNewestSpare) {
    for (const char* version : {"1.10.0", "1.9.0", "0.9.0"})
        add_version(installation, quick_game(version));
    installation.select_version(game, "1.1.0");
    installation.record.pending_game = "0.9.0";

    installation.prune_versions(1);
    // 1.1.0 is selected, 1.0.0 is the previous version and 0.9.0 is pending. That leaves 1.10.0
    // and 1.9.0 as spares, and 1.10.0 is the newer by number although it sorts lower as text.
    EXPECT_THAT(saved_record().versions_of(game), ElementsAre("1.10.0", "1.1.0", "1.0.0", "0.9.0"));
    EXPECT_THAT(names_in(root / "game"), ElementsAre("0.9.0", "1.0.0", "1.1.0", "1.10.0"));
}

} // namespace
} // namespace zvr::launcher
