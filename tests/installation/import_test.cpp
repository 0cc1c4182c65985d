/*
 * Checks that the original files are copied into an installation completely or not at all. The
 * fixture puts useless old files in the store and notes the whole installation in `before`; each
 * test then spoils the source, the store or the sink and runs the import. After a bad source or a
 * cancel the folder must equal `before`, and the sink's last text and count show how far the
 * import came.
 */
#include "installation/import.h"
#include "tests/installation/helpers.h"
#include "tests/support/discs.h"
#include "tests/support/host.h"

namespace zvr::launcher {
namespace {

using namespace test;

/// Over a stored copy that is of no use, but must not be touched before its replacement is known to be right.
class Import : public WithInstallation {
protected:
    Import() {
        write_text(root / "data/original/Brimholt.exe", "old");
        write_text(root / "data/original/quorbin.dat", "old");
        before = contents_of(root);
    }

    void import() { import_originals(small_rules(), source, installation, sink); }

    // Members are set up before the constructor's body runs. The disc lies beside the
    // installation, not in it, so `before` does not include it.
    Originals source = write_small_disc(temp / "disc");
    std::map<std::string, std::string> before;
};

TEST_F(Import, StoresBothFilesFromTheirPlacesInAnImage) {
    // The data begins after the 4 bytes of "head" and the program right behind the data. "tail"
    // shows that reading stops at the given size.
    write_text(temp / "image", "head" + small_data() + small_program() + "tail");
    source.data = {temp / "image", 4, small_data().size()};
    source.program = {temp / "image", 4 + small_data().size(), small_program().size()};
    import();

    // The disc was not read in this test, so it can serve as the expected result.
    EXPECT_EQ(contents_of(root / "data/original"), contents_of(temp / "disc"));
    EXPECT_THAT(names_in(root / "staging"), testing::IsEmpty());
    EXPECT_EQ(sink.snapshot().text, "Storing the game data");
    EXPECT_FALSE(sink.snapshot().cancellable);
}

TEST_F(Import, ReplacesAFolderInAStoredFilesPlaceButNothingThatItLinksTo) {
    // The old file has to go first, since a folder cannot be made under its name.
    const std::filesystem::path in_the_way = root / "data/original/quorbin.dat";
    platform::remove_quietly(in_the_way);
    write_text(in_the_way / "inner/left.txt", "a file");
    import();
    EXPECT_EQ(contents_of(root / "data/original"), contents_of(temp / "disc"));

    platform::remove_quietly(in_the_way);
    write_text(temp / "elsewhere/saves.txt", "the player's");
    make_folder_link(in_the_way / "link", temp / "elsewhere");
    // Wine cannot remove a link of the host, so here the folder stays and the import fails: what counts is
    // what the link reaches.
    try {
        import();
    } catch (const std::filesystem::filesystem_error&) { // NOLINT(bugprone-empty-catch)
    }
    EXPECT_EQ(read_text(temp / "elsewhere/saves.txt"), "the player's");
}

TEST_F(Import, OneChangedByteStoresNothing) {
    // The size stays right, so only the digest can tell. The error's detail gives the digest that
    // was found.
    corrupt_file(source.data.path);
    EXPECT_EQ(refusal(ErrorKind::source_unsuitable,
                      "quorbin.dat has the right size but different contents. It may be modified, or the "
                      "disc may have a read error.",
                      [&] { import(); }),
              file_digest(source.data.path));
    EXPECT_EQ(sink.snapshot().text, "Checking the copied files");
    // The data has been checked to its end and none of the program is counted yet.
    EXPECT_EQ(sink.snapshot().done, small_data().size());
    EXPECT_EQ(contents_of(root), before);
}

TEST_F(Import, ASourceThatFailsOrVanishesIsBlamed) {
    const std::string text =
        "The disc, folder or image stopped responding while it was read. Check it, then try again.";
    // The file now ends 5 bytes after the first MiB. Only the full MiB is counted as done; the
    // short rest is not.
    std::filesystem::resize_file(source.data.path, 1 * MiB + 5);
    refusal(ErrorKind::source_missing, text, [&] { import(); });
    EXPECT_EQ(sink.snapshot().text, "Copying the game data");
    EXPECT_EQ(sink.snapshot().done, 1 * MiB);

    platform::remove_tree(temp / "disc");
    refusal(ErrorKind::source_missing, text, [&] { import(); });
    EXPECT_EQ(contents_of(root), before);
}

TEST_F(Import, ACancelLeavesEverythingAsItWas) {
    // The request comes before the import starts and must still be noticed.
    sink.request_cancel();
    EXPECT_THROW(import(), Cancelled);
    EXPECT_EQ(contents_of(root), before);
}

} // namespace
} // namespace zvr::launcher
