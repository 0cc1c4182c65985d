/*
 * Checks the menu entry in its two forms. The Windows shortcut is really written to the user's
 * Start menu and read back as raw bytes, while the desktop entry is compared as text and never
 * stored. `point_at` changes one shared `entry` whose name stays put, so calling it twice replaces
 * the shortcut.
 */
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "launcher/shortcut.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace zvr::launcher {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A shell link stores its texts as UTF-16.
std::string as_stored(const std::filesystem::path& text) {
    // The size is given in bytes because the text is full of zeros: `new` becomes the six bytes 6E
    // 00 65 00 77 00.
    return {reinterpret_cast<const char*>(text.c_str()), text.native().size() * sizeof(wchar_t)};
}

class Shortcut : public testing::Test {
protected:
    // Runs after failed tests too, so nothing stays in the real Start menu. It relies on removal
    // accepting a shortcut that does not exist.
    void TearDown() override { remove_shortcut(entry.id, entry.name); }

    void point_at(const std::filesystem::path& program, const std::string& comment) {
        test::write_text(program, "program");
        entry.program = program;
        entry.comment = comment;
        write_shortcut(entry);
    }

    test::TempFolder folder;
    // All tests share one Start menu.
    MenuEntry entry{"id", "Überholen " + std::to_string(platform::process_id()), {}, {}, {}};
};

TEST_F(Shortcut, IsWrittenReplacedAndRemoved) {
    const auto file = shortcut_path(entry.name);
    EXPECT_EQ(file.filename(), platform::from_utf8(entry.name + ".lnk"));
    EXPECT_EQ(file.parent_path().filename(), "Programs");
    EXPECT_FALSE(has_shortcut(entry.id, entry.name));

    point_at(folder / "old/First.exe", "first");
    point_at(folder / "new/Second.exe", "zweite Größe");
    EXPECT_TRUE(has_shortcut(entry.id, entry.name));
    const std::string link = test::read_text(file);
    // The program's name is looked for as plain bytes, the folder and the comment as UTF-16.
    EXPECT_THAT(link, HasSubstr("Second.exe"));
    EXPECT_THAT(link, Not(HasSubstr("First.exe")));
    EXPECT_THAT(link, HasSubstr(as_stored(folder / "new")));
    EXPECT_THAT(link, HasSubstr(as_stored(platform::from_utf8("zweite Größe"))));

    remove_shortcut(entry.id, entry.name);
    EXPECT_FALSE(has_shortcut(entry.id, entry.name));
    EXPECT_NO_THROW(remove_shortcut(entry.id, entry.name));
}

TEST_F(Shortcut, ANameThatIsNoFileNameFailsToWriteAndIsNotThere) {
    // Windows allows no question mark in a file name, so the program is written but the shortcut
    // fails. The byte `\xff` below never occurs in UTF-8, and such a name must count as absent
    // rather than throw.
    entry.name = "what?";
    const auto error = test::thrown_by<std::runtime_error>([&] { point_at(folder / "a.exe", ""); });
    EXPECT_STREQ(error.what(), "the Start menu shortcut could not be written");
    EXPECT_FALSE(has_shortcut(entry.id, "not UTF-8 \xff"));
}

TEST(DesktopEntry, EscapesItsValuesAndQuotesTheProgram) {
    const MenuEntry entry{"racing", "Racing", "two\nlines", R"(C:\100% $`\Go.exe)", R"(C:\icon.png)"};
    // `Exec` is escaped twice: quoting turns `\` into `\\` and `$` into `\$`, then the rules for
    // values double each backslash, giving `\\\\` and `\\$`. `%` is doubled there, as a single one
    // would start a field code. `Icon` and `Path` get the second step alone, so `%` stays single
    // in them.
    EXPECT_EQ(write_desktop_entry(entry), R"([Desktop Entry]
Type=Application
Version=1.5
Name=Racing
Comment=two\nlines
Exec="C:\\\\100%% \\$\\`\\\\Go.exe"
Icon=C:\\icon.png
Path=C:\\100% $`
Terminal=false
Categories=Game;ArcadeGame;
StartupWMClass=racing
)");
}

} // namespace
} // namespace zvr::launcher
