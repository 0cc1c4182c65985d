/*
 * Checks how folders are created, removed and measured, how paths are normalised and converted,
 * and how an installation's root is found from a folder inside it. The removal tests build small
 * trees with links, read-only files and files in use, then look at what survived. The path tests
 * mostly compare text and need nothing on disk.
 */
#include "foundation/installation_paths.h"
#include "foundation/platform/file_error.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "tests/support/files.h"
#include "tests/support/host.h"

#include <gmock/gmock.h>

#include <fstream>

namespace zvr::platform {
namespace {

namespace fs = std::filesystem;
using namespace test;

// The links themselves stay behind here: no call of Wine 8 can remove a link of the host.
TEST(RemoveTree, LeavesAloneWhatALinkPointsTo) {
    const TempFolder temp;
    write_text(temp / "outside/saves.ini", "precious");
    create_folders(temp / "empty");
    write_text(temp / "tree/deep/read-only", "x");
    // Windows refuses to delete a read-only file as it is, so the removal has to deal with the
    // attribute first.
    fs::permissions(temp / "tree/deep/read-only", fs::perms::owner_read);
    make_folder_link(temp / "tree/link", temp / "outside");
    make_folder_link(temp / "tree/link to empty", temp / "empty");
    EXPECT_TRUE(is_link(temp / "tree/link"));
    EXPECT_TRUE(is_folder(temp / "tree/link"));
    EXPECT_FALSE(is_link(temp / "tree"));

    // The trailing slash must not turn the link into the folder behind it, or the files outside
    // would be deleted.
    remove_tree(temp / "tree/link/");
    remove_tree(temp / "tree");
    // Looks at the subfolder and not at the tree, which may still hold the links.
    EXPECT_FALSE(path_exists(temp / "tree/deep"));
    EXPECT_EQ(read_text(temp / "outside/saves.ini"), "precious");
    EXPECT_TRUE(is_folder(temp / "empty"));
}

TEST(RemoveTree, GoesOnPastAFileInUseAndSaysSo) {
    const TempFolder temp;
    // The busy file lies between the other two by name, so stopping at the first failure would
    // leave \"tree/z\" behind.
    for (const char* name : {"tree/a", "tree/busy", "tree/z"})
        write_text(temp / name, "x");
    const std::ifstream in_use(temp / "tree/busy");
    EXPECT_FALSE(remove_tree(temp / "tree"));
    EXPECT_THAT(names_in(temp / "tree"), testing::ElementsAre("busy"));
    // A tree that does not exist counts as removed.
    EXPECT_TRUE(remove_tree(temp / "never there"));
}

TEST(Folders, AreCreatedWithTheirParentsButNotOverAFile) {
    const TempFolder temp;
    create_folders(temp / "a/b/c/");
    EXPECT_TRUE(is_folder(temp / "a/b/c"));
    write_text(temp / "file", "x");
    EXPECT_THROW(create_folders(temp / "file/below"), FileError);
}

TEST(FreeSpace, IsThatOfTheNearestFolderThatExists) {
    const TempFolder temp;
    EXPECT_GT(free_space(temp / "not/yet/there"), 0U);
    // With no such drive there is no existing parent to measure, so the call throws.
    EXPECT_THROW(free_space(R"(Q:\no such drive)"), FileError);
}

TEST(Paths, KnowNetworkShares) {
    // The share belongs to the root, so \"..\" cannot climb above it: //server/share/../../a
    // becomes \\server\share\a. C:a depends on the drive's current folder and \a\b on the current
    // drive, so neither is absolute.
    const struct {
        const char* text;
        bool absolute;
        bool root;
        const char* normal;
    } cases[] = {
        {R"(\\server\share\a\..\b)", true, false, R"(\\server\share\b)"},
        {R"(//server/share/../../a)", true, false, R"(\\server\share\a)"},
        {R"(\\server\share\)", true, true, R"(\\server\share\)"},
        {R"(\\server\share)", true, true, R"(\\server\share)"},
        {R"(C:\)", true, true, R"(C:\)"},
        {R"(C:\a\.\b)", true, false, R"(C:\a\b)"},
        {R"(C:a)", false, false, R"(C:a)"},
        {R"(\a\b)", false, false, R"(\a\b)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_absolute_path(c.text), c.absolute);
        EXPECT_EQ(is_root_path(c.text), c.root);
        EXPECT_EQ(to_utf8(normal_path(c.text)), c.normal);
    }
    // A server without a share is not a full root.
    EXPECT_FALSE(is_absolute_path(R"(\\server)"));
    EXPECT_EQ(to_utf8(absolute_path(R"(\\server\share\a)") / "b"), R"(\\server\share\a\b)");
    EXPECT_EQ(to_utf8(fs::path(R"(\\server\share\a\b)").parent_path()), R"(\\server\share\a)");
}

TEST(Paths, ResolveAsFarAsTheyExist) {
    const TempFolder temp;
    create_folders(temp / "a");
    // The existing part is resolved and the rest is appended, without the final slash. Both sides
    // are resolved, so the spelling of the temporary folder's own path does not matter.
    EXPECT_EQ(resolved_path(temp / "a/../a/not/there/"), resolved_path(temp / "a") / "not" / "there");
}

TEST(Paths, ConvertAllOfUnicodeAndRefuseTheRest) {
    EXPECT_EQ(from_utf8("é雪🏁").native(), L"é雪🏁");
    EXPECT_EQ(to_utf8(L"é雪🏁"), "é雪🏁");
    // E9 9B are the first two of the three bytes of 雪, and D800 is half of a surrogate pair.
    // Neither is a character that could be converted.
    EXPECT_THROW(from_utf8("cut \xE9\x9B"), fs::filesystem_error);
    EXPECT_THROW(to_utf8(std::wstring{L'a', wchar_t{0xD800}}), fs::filesystem_error);
}

TEST(InstallationRoot, IsFoundOnlyFromAVersionFolderBesideARecord) {
    const TempFolder temp;
    // An empty record is enough here: its presence as a file is what counts.
    write_text(temp / "installation.json", "");
    EXPECT_EQ(app::installation_root_of(temp / "launcher/0.3.0"), temp.path());
    EXPECT_EQ(app::installation_root_of(temp / "game/1.2.0"), temp.path());
    create_folders(temp / "other/installation.json");
    // In turn: a folder name in the wrong case, no version folder below it, and a record that is
    // itself a folder.
    for (const char* folder : {"Launcher/0.3.0", "launcher", "other/game/1.2.0"})
        EXPECT_EQ(app::installation_root_of(temp / folder), std::nullopt) << folder;
}

} // namespace
} // namespace zvr::platform
