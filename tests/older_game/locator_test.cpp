/*
 * Checks where the search for the older game's data ends and what the player reads when it fails.
 * Each test builds a small tree under a temporary folder, fills in the shared options and runs the
 * locator on them. A success is compared path by path, a failure by the text of its exception.
 * Files and options change between calls, so the steps of a test build on one another and their
 * order matters.
 */
#include "foundation/platform/file_error.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "older_game/game_data/locator.h"
#include "tests/older_game/fixtures.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace zvr::app {
namespace {

namespace fs = std::filesystem;
using namespace zvr::test;
using platform::to_utf8;
using testing::EndsWith;
using testing::StartsWith;

class Locator : public testing::Test {
protected:
    GameDataPaths locate() const { return locate_game_data(options); }

    // Needs a search that fails with GameDataMissing. The text is copied into the string before
    // the temporary exception goes away.
    std::string report() const {
        return thrown_by<GameDataMissing>([&] { locate(); }).what();
    }

    /// Creates a file whose content nothing may care about.
    fs::path touch(std::string_view name) const {
        write_text(temp / name, "x");
        return temp / name;
    }

    fs::path put_program(std::string_view name) const {
        write_bytes(temp / name, sample_program());
        return temp / name;
    }

    // Keeps the font cache inside the temporary folder. A test that resets the options loses this
    // setting too.
    void SetUp() override { options.user_data_folder = temp / "user"; }

    // Must stay above cached_font, which is built from it: members are initialised in the order of
    // their declaration.
    const TempFolder temp;
    const fs::path cached_font = temp / "user/cache/GDATA_QXSYSTEMFONT8.bin";
    DataOptions options;
};

void expect_paths(const GameDataPaths& actual, const GameDataPaths& expected) {
    EXPECT_EQ(actual.dat, expected.dat);
    EXPECT_EQ(actual.font8, expected.font8);
    EXPECT_EQ(actual.exe, expected.exe);
    EXPECT_EQ(actual.folder, expected.folder);
    EXPECT_EQ(actual.fonts_from_program, expected.fonts_from_program);
}

TEST_F(Locator, NamesTheFirstProblemOfAnInstalledCopyUntilThereIsNone) {
    const fs::path folder = temp / "original";
    const fs::path dat = folder / "quorbin.dat";
    const fs::path exe = folder / "Brimholt.exe";
    options.installed_originals = folder;
    // An installed copy takes the program from its own folder, so this setting must have no
    // effect.
    options.exe = temp / "ignored here";

    EXPECT_EQ(report(),
              "This installation's copy of quorbin.dat is missing or incomplete.\n\n"
              "Open Zorvane Racing and choose Repair. Your drivers and saves are not affected.\n\n" +
                  to_utf8(folder));
    write_text(dat, "only its size counts");
    // One byte more than the accepted size. Resizing spares the test from writing 475 MB, and the
    // short text at the start shows that the content is not examined here.
    fs::resize_file(dat, 475'009'694);
    EXPECT_THAT(report(), StartsWith("This installation's copy of quorbin.dat is missing or incomplete."));
    fs::resize_file(dat, 475'009'693);
    EXPECT_THAT(report(), StartsWith("This installation's copy of Brimholt.exe is missing."));

    // The last of the 512,000 bytes differs, so the size fits but the content does not.
    write_bytes(exe, patched(sample_program(), {{511999, 1}}));
    EXPECT_THAT(report(), StartsWith("This installation's copy of Brimholt.exe is damaged."));
    fs::resize_file(exe, 16 * MiB + 1);
    EXPECT_THAT(report(), StartsWith("This installation's copy of Brimholt.exe is missing."));

    write_bytes(exe, sample_program());
    expect_paths(locate(), {dat, cached_font, exe, folder, true});
    // A plain file now stands where the cache needs a folder. That comes out as a FileError, not
    // as missing game data.
    options.user_data_folder = touch("a file");
    EXPECT_THROW(locate(), platform::FileError);
}

TEST_F(Locator, AnyPlaceThePlayerNamesTurnsAnInstalledCopyIntoASearch) {
    // Pointers to members let each round set one field on otherwise fresh options. A given program
    // file is not in the list, because it leaves an installed copy in force, as the test above
    // shows.
    for (const auto named : {&DataOptions::data, &DataOptions::dat_file, &DataOptions::font8_file}) {
        options = {};
        options.installed_originals = temp / "original";
        options.*named = temp / "named";
        EXPECT_THAT(report(), StartsWith("Brimholt game data was not found."));
    }
}

// None of these files exists, yet their paths come back unchanged. The folder is simply the parent
// of the given DAT file.
TEST_F(Locator, TakesGivenFilesOnTrust) {
    options.data = temp / "ignored here";
    options.dat_file = temp / "here/no such.dat";
    options.font8_file = temp / "no such font";
    expect_paths(locate(), {*options.dat_file, *options.font8_file, {}, temp / "here", false});
}

TEST_F(Locator, ReportsWhatItFoundInEachFolderInTheOrderOfTheSearch) {
    options.data_dir_variable = temp / "variable";
    options.program_folder = temp / "package";
    options.checkout_folder = temp / "checkout";
    touch("variable/GDATA_QXSYSTEMFONT8.bin");
    for (const char* name : {"package/data/quorbin.dat", "package/data/Brimholt.exe", "package/quorbin.dat",
                             "user/data/quorbin.dat"})
        touch(name);
    // Above the size that is read at all, while the one-letter program in package/data is read but
    // holds no fonts. The report words the two cases differently.
    fs::resize_file(touch("package/Brimholt.exe"), 16 * MiB + 1);
    // A folder with the name of the data file must not count as the file.
    platform::create_folders(temp / "checkout/extracted/brimholt/quorbin.dat");

    const std::string top = to_utf8(temp.path());
    EXPECT_EQ(report(),
              "Brimholt game data was not found.\n\n"
              "Copy quorbin.dat and Brimholt.exe from the root of your Brimholt CD into the \"data\" folder "
              "next to the zorvane-racing executable, or start the game with --data <folder> (for example "
              "the mounted CD).\n\nSearched:\n" +
                  ("  " + top + "\\variable (ZVR_DATA_DIR): no quorbin.dat, fonts found\n") +
                  ("  " + top + "\\package\\data (package data folder): DAT found, Brimholt.exe found\n") +
                  ("    " + top + "\\package\\data\\Brimholt.exe: has no readable QXSYSTEMFONT8 resource\n") +
                  ("  " + top + "\\package (package folder): DAT found, Brimholt.exe found\n") +
                  ("    could not read " + top + "\\package\\Brimholt.exe\n") +
                  ("  " + top + "\\user\\data (per-user data folder): DAT found, no Brimholt.exe\n") +
                  ("  " + top +
                   "\\checkout\\extracted\\brimholt (checkout extracted folder): no quorbin.dat, no "
                   "Brimholt.exe\n"));

    // A folder given by the player replaces the whole list: the match runs from the heading to the
    // end, so no other place can be in it.
    options.data = temp / "given";
    EXPECT_THAT(report(),
                EndsWith("Searched:\n  " + top + "\\given (--data): no quorbin.dat, no Brimholt.exe\n"));
    options = {};
    EXPECT_THAT(report(), EndsWith("Searched:\n"));
}

TEST_F(Locator, PrefersAFontFileToTheFontsOfTheProgramFile) {
    const fs::path folder = temp / "user/data";
    // This place comes earlier in the search, but a DAT file without a source of fonts does not
    // end it.
    options.data_dir_variable = touch("without fonts/quorbin.dat").parent_path();
    const fs::path dat = touch("user/data/quorbin.dat");
    const fs::path exe = put_program("user/data/Brimholt.exe");
    expect_paths(locate(), {dat, cached_font, exe, folder, true});

    const fs::path in_resources = touch("user/data/resources/GDATA_QXSYSTEMFONT8.bin");
    expect_paths(locate(), {dat, in_resources, exe, folder, false});

    const fs::path beside_data = touch("user/data/GDATA_QXSYSTEMFONT8.bin");
    // Replaces the DAT path alone. The folder stays the one where the fonts were found, not the
    // parent of given.dat.
    options.dat_file = temp / "given.dat";
    expect_paths(locate(), {*options.dat_file, beside_data, exe, folder, false});
}

TEST_F(Locator, NamesOnlyTheSupportedProgramFileInItsResult) {
    options.data = touch("disc/quorbin.dat").parent_path();
    // Fonts may come from a program whose last byte differs, but its path is left out of the
    // result.
    write_bytes(temp / "disc/Brimholt.exe", patched(sample_program(), {{511999, 1}}));
    expect_paths(locate(), {temp / "disc/quorbin.dat", cached_font, {}, temp / "disc", true});

    // The checkout can supply the supported program that the disc folder lacks. Setting
    // installed_originals below shuts this fallback off, and exe is empty again.
    options.checkout_folder = temp / "checkout";
    const fs::path in_checkout = put_program("checkout/original/brimholt/Brimholt.exe");
    EXPECT_EQ(locate().exe, in_checkout);
    options.installed_originals = temp / "original";
    EXPECT_EQ(locate().exe, fs::path());

    put_program("disc/Brimholt.exe");
    options.exe = put_program("given.exe");
    EXPECT_EQ(locate().exe, options.exe);
    // One byte too long. A given program that is not the supported one is an error, even though
    // disc/Brimholt.exe would do.
    fs::resize_file(*options.exe, 512'001);
    EXPECT_EQ(report(), "--exe does not name the supported Brimholt.exe.\n\n" + to_utf8(*options.exe));
}

} // namespace
} // namespace zvr::app
