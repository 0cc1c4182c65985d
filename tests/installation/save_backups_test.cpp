/*
 * Checks how the saves and their schema marker are backed up, listed, limited to ten and restored.
 * Each test has a temporary user folder with Brimholt.ini, a marker file beside it and a backups
 * folder below. Backups are planted by hand when a test needs certain dates, and made by
 * take_backup or restore_backup otherwise. Reading the saved text back in list order, newest
 * first, then shows both the sorting and which backups were dropped.
 */
#include "foundation/utc_time.h"
#include "installation/save_backups.h"
#include "tests/installation/helpers.h"

#include <climits>
#include <fstream>

namespace zvr::launcher {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

class SaveBackups : public testing::Test {
protected:
    /// A backup from the first day of `year`, whose saves are that number.
    BackupEntry plant(int year) {
        // The year serves as folder name, date and content: plant(2001) makes backups/2001, taken
        // 2001-01-01T00:00:00Z, with saves that read "2001".
        const std::string name = std::to_string(year);
        BackupEntry backup{user / ("backups/" + name), name + "-01-01T00:00:00Z", "1.0.0"};
        write_text(backup.folder / "Brimholt.ini", name);
        write_text(backup.folder / "backup.json",
                   R"({"version": "1.0.0", "taken": ")" + backup.taken + "\"}");
        return backup;
    }

    /// Gives the oldest.
    BackupEntry plant_ten_from(int first_year) {
        // Plants the nine later years first and the oldest last. Starting from 2001 that is 2002
        // to 2010 and then 2001, so the order of writing differs from the order of dates.
        for (int year = first_year + 1; year < first_year + 10; ++year)
            plant(year);
        return plant(first_year);
    }

    std::vector<std::string> backed_up_saves() const {
        std::vector<std::string> contents;
        for (const BackupEntry& backup : list_backups(saves))
            contents.push_back(read_text(backup.folder / "Brimholt.ini"));
        return contents;
    }

    TempFolder user;
    fs::path saves = user / "Brimholt.ini";
    fs::path marker = user / "Brimholt.ini.schema";
};

TEST_F(SaveBackups, AMarkerThatMakesNoSenseCountsAsNewerThanAnyGame) {
    // Saves without a marker count as schema 1.
    EXPECT_EQ(app::read_saves_schema(saves), 1);
    // 2147483648 is one more than INT_MAX. Like zero, negative numbers and plain words it gives
    // INT_MAX, so that a game with a lower schema does not take the saves for its own.
    for (const char* text : {"0", "-2", "three", "", "2147483648"}) {
        write_text(marker, text);
        EXPECT_EQ(app::read_saves_schema(saves), INT_MAX) << text;
    }
    // Leading spaces and text after the number are ignored, so this reads as 7.
    write_text(marker, "  7 and more");
    EXPECT_TRUE(saves_schema_supported(saves, 7));
    EXPECT_FALSE(saves_schema_supported(saves, 6));
}

TEST_F(SaveBackups, ABackupIsADatedFolderWithTheSavesTheirMarkerAndARecord) {
    // Without saves there is nothing to back up: the call gives false and does not even make the
    // backups folder.
    EXPECT_FALSE(take_backup(saves, "1.4.0"));
    EXPECT_THAT(names_in(user.path()), IsEmpty());

    write_text(saves, "drivers");
    write_text(marker, "2");
    EXPECT_TRUE(take_backup(saves, "1.4.0"));
    const BackupEntry backup = list_backups(saves).at(0);
    EXPECT_TRUE(parse_utc_time(backup.taken));
    std::string name = backup.taken;
    // Windows allows no colons in file names, so a backup taken at 10:20:30 has 102030 in its
    // folder name.
    std::erase(name, ':');
    EXPECT_EQ(backup.folder, user / "backups" / name);
    EXPECT_EQ(read_text(backup.folder / "backup.json"),
              R"({"taken":")" + backup.taken + R"(","version":"1.4.0"})");
    EXPECT_EQ(read_text(backup.folder / "Brimholt.ini.schema"), "2");
}

TEST_F(SaveBackups, OnlyAChangeOfTheSavesOrTheirMarkerMakesANewOne) {
    // The second "a" makes no new folder but still gives true, as the current saves are already
    // backed up.
    for (const char* content : {"a", "a", "b"}) {
        write_text(saves, content);
        EXPECT_TRUE(take_backup(saves, ""));
    }
    // The saves stay "b" and the marker alone changes, which accounts for the second "b" in the
    // list.
    write_text(marker, "2");
    take_backup(saves, "");
    EXPECT_THAT(backed_up_saves(), ElementsAre("b", "b", "a"));
}

TEST_F(SaveBackups, TenAreKeptAndWhatIsNoBackupIsNeitherListedNorRemoved) {
    const BackupEntry oldest = plant_ten_from(2001);
    // Three folders that are no valid backups: one lacks its saves, one its record, and one has a
    // number where the date text belongs.
    fs::remove(plant(1991).folder / "Brimholt.ini");
    fs::remove(plant(1992).folder / "backup.json");
    write_text(plant(1993).folder / "backup.json", R"({"taken": 1993, "version": ""})");
    write_text(user / "backups/notes.txt", "x");

    write_text(saves, "now");
    take_backup(saves, "");
    EXPECT_THAT(backed_up_saves(),
                ElementsAre("now", "2010", "2009", "2008", "2007", "2006", "2005", "2004", "2003", "2002"));
    EXPECT_FALSE(platform::path_exists(oldest.folder));
    // Ten kept backups, the three invalid folders and notes.txt make 14.
    EXPECT_EQ(names_in(user / "backups").size(), 14U);
}

TEST_F(SaveBackups, TheOneJustTakenSurvivesAClockThatWasSetBack) {
    // All ten dates lie far ahead of the clock, so the new backup sorts as the oldest. It must
    // stay all the same, and 2901 goes instead.
    plant_ten_from(2901);
    write_text(saves, "now");
    take_backup(saves, "");
    EXPECT_THAT(backed_up_saves(),
                ElementsAre("2910", "2909", "2908", "2907", "2906", "2905", "2904", "2903", "2902", "now"));

    write_text(saves, "later");
    // Restoring first backs up the current saves. "later" must therefore be listed, with the total
    // still at ten.
    restore_backup(saves, list_backups(saves).front(), "");
    EXPECT_THAT(backed_up_saves(), testing::Contains("later"));
    EXPECT_EQ(list_backups(saves).size(), 10U);
}

TEST_F(SaveBackups, RestoringSwapsSavesAndMarkerAndCanBeUndone) {
    write_text(saves, "now");
    write_text(marker, "3");
    restore_backup(saves, plant(2001), "1.4.0");
    EXPECT_EQ(read_text(saves), "2001");
    // The planted backup has no marker, so the old one must go too. Otherwise schema 3 would be
    // claimed for saves that came without it.
    EXPECT_FALSE(platform::path_exists(marker));

    // The newest entry is the backup that the restore made of the replaced saves, and restoring it
    // undoes the swap.
    const BackupEntry replaced = list_backups(saves).front();
    EXPECT_EQ(replaced.version, "1.4.0");
    fs::remove(saves);
    restore_backup(saves, replaced, "1.4.0");
    EXPECT_EQ(read_text(saves), "now");
    EXPECT_EQ(read_text(marker), "3");
}

TEST_F(SaveBackups, NothingIsRestoredOverSavesThatCannotBeBackedUpOrFromABackupThatIsGone) {
    const BackupEntry backup = plant(2001);
    const BackupEntry gone = plant(2002);
    fs::remove(gone.folder / "Brimholt.ini");
    // One byte over 16 MiB, which is too large to back up.
    write_text(saves, std::string(16 * MiB + 1, 'x'));
    const auto before = contents_of(user.path());

    refusal(ErrorKind::general, "Your current saves could not be backed up, so nothing was restored.",
            [&] { restore_backup(saves, backup, ""); });
    // The current saves are still too large, yet this fault comes out, so the chosen backup is
    // read before they are backed up.
    refusal(ErrorKind::general, "That backup can no longer be read.",
            [&] { restore_backup(saves, gone, ""); });
    EXPECT_EQ(contents_of(user.path()), before);
}

TEST_F(SaveBackups, AFailedRestoreKeepsTheMarkerAndTheBackupThatWasAskedFor) {
    const BackupEntry oldest = plant_ten_from(2001);
    write_text(oldest.folder / "Brimholt.ini.schema", "2");
    write_text(saves, "now");
    // Holds the saves open, so that on Windows they cannot be replaced and the restore fails
    // partway.
    const std::ifstream in_use(saves);

    EXPECT_THROW(restore_backup(saves, oldest, ""), platform::FileError);
    // The backup has a marker of 2. It must not remain beside saves that were not restored.
    EXPECT_FALSE(platform::path_exists(marker));

    // Now there is a marker to lose: after the failure it must be 3 again.
    write_text(marker, "3");
    EXPECT_THROW(restore_backup(saves, oldest, ""), platform::FileError);
    EXPECT_EQ(read_text(marker), "3");
    EXPECT_EQ(read_text(saves), "now");
    // Backing up "now" makes eleven. The oldest would normally be dropped, but it is the one being
    // restored and has to stay.
    EXPECT_EQ(backed_up_saves().back(), "2001");
}

} // namespace
} // namespace zvr::launcher
