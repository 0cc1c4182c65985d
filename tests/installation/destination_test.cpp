/*
 * Checks which folder an installation goes to when the player picks one, and why a choice is
 * refused. The tests build small folder trees in a temporary folder and pass them to
 * inspect_destination with the place of the original files and the bytes needed; an empty source
 * and 0 bytes leave those two rules out. Further tests cover the space estimate, a game unpacked
 * by hand and the proposed folder.
 */
#include "foundation/platform/process.h"
#include "installation/destination.h"
#include "tests/installation/helpers.h"
#include "tests/support/discs.h"
#include "tests/support/host.h"

#include <cstdlib>

namespace zvr::launcher {
namespace {

using namespace test;
namespace fs = std::filesystem;

class ChosenFolder : public testing::Test {
protected:
    static void expect_unsuitable(const fs::path& chosen, const std::string& text,
                                  const fs::path& source = {}) {
        SCOPED_TRACE(platform::to_utf8(chosen));
        refusal(ErrorKind::destination_unsuitable, text, [&] { inspect_destination(chosen, source, 0); });
    }

    TempFolder temp;
};

TEST_F(ChosenFolder, GetsASubfolderOnlyWhenItHoldsOtherThings) {
    platform::create_folders(temp / "empty");
    platform::create_folders(temp / "barely begun/staging");
    for (const char* file :
         {"installed/installation.json.bak", "installed/other", "stopped/staging/setup", "stopped/other",
          "begun/staging/setup.tmp-8-1", "busy/other", "theatre/staging/play"})
        write_text(temp / file, "x");
    // Compared again at the end: inspecting a choice must leave nothing behind, not even the
    // missing folder "new".
    const auto before = contents_of(temp.path());

    // A folder is used itself if it is absent, empty or shows an installation, finished or begun:
    // a record, its backup, setup's own file in staging or a bare staging folder. A staging folder
    // with a foreign file, as in "theatre", does not count, so that choice gets the subfolder.
    const std::pair<const char*, const char*> cases[] = {
        {"new/deep", "new/deep"},
        {"busy/../empty/", "empty"},
        {"installed", "installed"},
        {"stopped", "stopped"},
        {"begun", "begun"},
        {"barely begun", "barely begun"},
        {"busy", "busy/Zorvane Racing"},
        {"theatre", "theatre/Zorvane Racing"},
    };
    for (const auto& [chosen, meant] : cases) {
        const Destination destination = inspect_destination(temp / chosen, {}, 0);
        EXPECT_EQ(destination.folder, temp / meant);
        // Only the backup of the record is there, and that is enough to count as one.
        EXPECT_EQ(destination.has_record, std::string_view(meant) == "installed");
        EXPECT_GT(destination.free, 0U);
    }
    EXPECT_EQ(contents_of(temp.path()), before);
    EXPECT_EQ(inspect_destination(R"(C:\)", {}, 0).folder, R"(C:\Zorvane Racing)");
}

TEST_F(ChosenFolder, IsRefusedWithTheReason) {
    write_text(temp / "file", "x");
    write_text(temp / "busy/Zorvane Racing/other", "x");
    write_text(temp / "blocked/Zorvane Racing", "");
    platform::create_folders(temp / "empty");
    // The link leads to an empty folder, which would be accepted if chosen directly.
    make_folder_link(temp / "link", temp / "empty");

    // The last two look rooted but still depend on the current folder of C: or on the current
    // drive.
    for (const char* partial : {"", "Games", "C:Games", R"(\Games)"})
        expect_unsuitable(partial, "Choose a full path, such as a folder in your home.");
    expect_unsuitable(temp / "file", "That is a file. Choose a folder.");
    expect_unsuitable(temp / "link", "That folder is a link to another place. Choose the real folder.");
    // In "busy" the subfolder holds a foreign file, in "blocked" a file has its name. Neither
    // leads to a further subfolder.
    for (const char* taken : {"busy", "blocked"})
        expect_unsuitable(
            temp / taken,
            "\"Zorvane Racing\" already exists there with other files in it. Choose another folder.");
}

TEST_F(ChosenFolder, MustLieApartFromTheOriginalFiles) {
    write_text(temp / "installed/installation.json", "x");
    platform::create_folders(temp / "installed/disc");
    // The choices are the source's parent, the source itself and a folder below it in capitals, so
    // the rule holds in both directions and in any letter case.
    for (const char* chosen : {"installed", "installed/disc", "INSTALLED/DISC/game"})
        expect_unsuitable(temp / chosen,
                          "Choose a folder outside the one that holds your original files, so that you can "
                          "remove those later.",
                          temp / "installed/disc");
    // A sibling whose name merely begins with "disc" is not inside it.
    EXPECT_NO_THROW(inspect_destination(temp / "installed/disc 2", temp / "installed/disc", 0));
}

TEST_F(ChosenFolder, MustBeWritableAndThere) {
    // Permissions would not stop a test that runs as root. A folder in the test file's place does.
    platform::create_folders(temp / (".zorvane-racing-" + std::to_string(platform::process_id())));
    expect_unsuitable(temp / "game",
                      "This folder cannot be written to. Choose a folder in your own user area.");
    // The first path lies in the same blocked folder as "game" but gets this text, because its
    // parent "a" is missing too.
    for (const fs::path& absent : {temp / "a/b", fs::path(R"(Q:\Games)"), fs::path(R"(Q:\)")})
        expect_unsuitable(absent, "That place does not exist. If it is on a removable drive, connect it, or "
                                  "choose another folder.");
}

TEST_F(ChosenFolder, MustHaveRoom) {
    VersionManifest manifest;
    manifest.files = {{"a", 30, "", false}, {"b", 4, "", false}};
    // Each manifest lists 30 + 4 = 34 bytes, which makes 68 for two, and the 500 counts twice,
    // which makes 1000.
    EXPECT_EQ(space_needed(small_rules(), {manifest, manifest}, 500),
              small_data().size() + small_program().size() + 1000 + 128 * MiB + 68);
    // GiB * GiB is 2^60 bytes, or 1099511627776 MB of 2^20 bytes; the text names one more.
    refusal(ErrorKind::no_space, "There is not enough free space here. About 1099511627777 MB are needed.",
            [&] { inspect_destination(temp / "game", {}, GiB * GiB); });
}

TEST_F(ChosenFolder, AGameUnpackedByHandIsToldFromAnInstallation) {
    write_text(temp / "zorvane-racing.exe", "x");
    EXPECT_FALSE(looks_like_game_folder(temp.path()));
    platform::create_folders(temp / "data");
    EXPECT_TRUE(looks_like_game_folder(temp.path()));
    write_text(temp / "installation.json", "x");
    EXPECT_FALSE(looks_like_game_folder(temp.path()));
}

TEST(ProposedFolder, LiesInTheUsersOwnArea) {
    // Both variables are set, so the answer does not depend on who runs the test.
    _putenv_s("LOCALAPPDATA", R"(C:\local)");
    _putenv_s("USERPROFILE", R"(C:\home)");
    EXPECT_EQ(default_installation_folder(), R"(C:\local\Programs\Zorvane Racing)");
    _putenv_s("LOCALAPPDATA", "");
    EXPECT_EQ(default_installation_folder(), R"(C:\home\Zorvane Racing)");
}

} // namespace
} // namespace zvr::launcher
