/*
 * Checks how the two game files are found in a folder or a disc image and which refusal the player
 * gets when that fails. Helpers compare either the files found, by content, or the refusal, by
 * kind, text and detail. The choice between candidates is tested on its own first, then folders,
 * then images made by two external tools. Images are cut or patched after mastering to reach the
 * faults that the tools would not write. Small rules and small files keep this quick.
 */
#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "older_game/game_data/file_names.h"
#include "older_game/sources.h"
#include "tests/older_game/fixtures.h"
#include "tests/support/discs.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"
#include "tests/support/host.h"

#include <gmock/gmock.h>
#include <share.h>

#include <cstdio>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;
using namespace zvr::test;
using enum ErrorKind;

// The text is compared by its start, the kind and the detail in full. A refusal listed without a
// detail therefore demands an error without one.
struct Refusal {
    ErrorKind kind;
    std::string_view text_start;
    std::string detail;
};

const Refusal nothing_there{source_missing, "Brimholt was not found here."};
const Refusal data_missing{source_missing, "Brimholt.exe is here, but quorbin.dat is missing."};
const Refusal program_missing{source_missing, "quorbin.dat is here, but Brimholt.exe is missing."};
const Refusal twice{source_unsuitable, "The same game file is here more than once"};
constexpr std::string_view other_edition = "This is not the supported edition";
constexpr std::string_view unsupported_image = "This kind of disc image cannot be read here.";
constexpr std::string_view incomplete_image = "This disc image is incomplete";

void expect_refusal(const LauncherError& error, const Refusal& expected) {
    EXPECT_THAT(error.what(), testing::StartsWith(expected.text_start));
    EXPECT_EQ(error.kind, expected.kind);
    EXPECT_EQ(error.detail, expected.detail);
}

void expect_refused(const fs::path& where, const Refusal& expected) {
    SCOPED_TRACE(platform::to_utf8(where));
    expect_refusal(thrown_by<LauncherError>([&] { open_source(small_rules(), where); }), expected);
}

bool holds(const SourceFile& file, std::string_view content) {
    return text_of(platform::read_range(file.path, file.offset, file.size)) == content;
}

// The source is the folder that holds the pair, which may lie below or above the place asked for,
// or the image itself.
void expect_found(const fs::path& where, const fs::path& source) {
    SCOPED_TRACE(platform::to_utf8(where));
    const Originals originals = open_source(small_rules(), where);
    EXPECT_EQ(originals.source, source);
    EXPECT_TRUE(holds(originals.data, small_data()));
    EXPECT_TRUE(holds(originals.program, small_program()));
}

TEST(PickOriginals, ReportsWhatIsMissingThenWhatIsThereTwiceThenTheSizes) {
    const SourceFile data{.path = "d", .size = small_data().size()};
    const SourceFile program{.path = "p", .size = small_program().size()};
    const SourceFile other{.path = "o", .size = 1024};
    // Each case has two faults where it can, so the order of the checks shows: two data files
    // without a program count as a missing program, and a second program of the wrong size counts
    // as a duplicate. With both sizes wrong, the data file is blamed. In the last case the data
    // file serves as the program, hence its 2097229 bytes.
    const std::pair<FoundFiles, Refusal> cases[] = {
        {{{}, {}}, nothing_there},
        {{{}, {program}}, data_missing},
        {{{data, data}, {}}, program_missing},
        {{{data, data}, {program}}, twice},
        {{{other}, {program, other}}, twice},
        {{{other}, {other}}, {source_unsuitable, other_edition, "quorbin.dat has 1024 bytes"}},
        {{{data}, {data}}, {source_unsuitable, other_edition, "Brimholt.exe has 2097229 bytes"}},
    };
    for (const auto& [found, refusal] : cases)
        expect_refusal(
            thrown_by<LauncherError>([&] { pick_originals(small_rules(), FoundFiles(found), {}); }), refusal);
}

TEST(FolderSource, FindsThePairInAnyCaseFromTheFolderEitherFileOrTheFolderAbove) {
    const TempFolder temp;
    const fs::path folder = temp.path() / "data";
    write_text(folder / "QUORBIN.DAT", small_data());
    write_text(folder / "brimholt.EXE", small_program());
    // If this folder counted as the data file, the top would hold half a pair and the search would
    // not go down into data.
    platform::create_folders(temp / "quorbin.dat");

    for (const fs::path& where : {folder, folder / "QUORBIN.DAT", folder / "brimholt.EXE", temp.path()})
        expect_found(where, folder);
}

TEST(FolderSource, TellsWhatIsWrongWithAPlace) {
    const TempFolder temp;
    write_text(temp / "half/Brimholt.exe", small_program());
    // A complete pair one level down does not help, because the program beside it already settles
    // the search on the upper folder.
    write_small_disc(temp / "half/data");
    write_text(temp / "half below/data/quorbin.dat", small_data());
    write_small_disc(temp / "twice");
    // Made on the host, where names that differ only in case can exist side by side. The new file
    // is empty, but the duplicate is reported before any size.
    run_on_host({"touch", host_path(temp / "twice") + "/QUORBIN.DAT"});

    // Folders with other names than data are not entered, so the pair in twice goes unseen from
    // here.
    expect_refused(temp.path(), nothing_there);
    expect_refused(temp / "half", data_missing);
    expect_refused(temp / "half below", program_missing);
    expect_refused(temp / "twice", twice);
    expect_refused(temp / "gone",
                   {source_missing, "That place is not available.", platform::to_utf8(temp / "gone")});
}

TEST(OpenSource, TellsAnImageThatCannotBeOpenedFromABadOne) {
    const TempFolder temp;
    const fs::path image = temp / "still being written.iso";
    // The share mode denies reading to everyone else while the file is open, so the writer has to
    // live until the end of the test.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> writer(_wfsopen(image.c_str(), L"wb", _SH_DENYRW),
                                                                 std::fclose);
    // The same failure is provoked directly to learn the system's message, which the refusal must
    // pass on as its detail.
    const auto cause = thrown_by<platform::FileError>([&] { platform::open_file(image); });
    expect_refused(image, {source_missing, "The disc, folder or image could not be read.", cause.what()});
}

// Wine cannot store such a name, so it is given to the one function through which every listed name goes.
TEST(FileNames, ANameThatUtf8CannotExpressMatchesNothing) {
    // Half of a surrogate pair has no UTF-8 form. The last two names would match if it were simply
    // dropped.
    for (const wchar_t* name :
         {L"D:\\holiday \xD800.jpg", L"D:\\quorbin.dat\xDC00", L"D:\\quorbin.dat\xD800"})
        EXPECT_FALSE(app::has_name(name, "quorbin.dat"));
    // Only the last part of the path is compared, so such a character in a folder does no harm.
    EXPECT_TRUE(app::has_name(L"D:\\\xD800\\QUORBIN.dat", "quorbin.dat"));
}

/// Makes images with other people's tools, so that the reader is held to more than our reading of the format.
class ImageSource : public testing::TestWithParam<std::string> {
protected:
    // Every call writes a new numbered image, so several images of the same folder can exist at
    // once.
    fs::path master(std::initializer_list<std::string> options) {
        fs::path image = temp / ("image " + std::to_string(++image_count) + ".iso");
        std::vector<std::string> command{GetParam()};
        // This tool understands the options of mkisofs only after these two words.
        if (GetParam() == "xorriso") command.insert(command.end(), {"-as", "mkisofs"});
        command.insert(command.end(), options);
        command.insert(command.end(), {"-o", host_path(image), host_path(disc)});
        run_on_host(command);
        return image;
    }

    const TempFolder temp;
    const fs::path disc = temp / "disc";

private:
    int image_count = 0;
};

INSTANTIATE_TEST_SUITE_P(, ImageSource, testing::Values("xorriso", "genisoimage"),
                         [](const auto& tool) { return tool.param; });

TEST_P(ImageSource, FindsThePairAtTheEndOfAFolderOfSeveralBlocks) {
    write_small_disc(disc);
    // A directory record takes 33 bytes plus the name, so 150 files need more than 4950 bytes and
    // fill more than two blocks of 2048. Their names sort before those of the pair, which pushes
    // it into the last block.
    for (int number = 0; number < 150; ++number)
        write_text(disc / ("a " + std::to_string(number) + ".txt"), "filler");

    // The options add Joliet names, Joliet with Rock Ridge names, or neither.
    for (const fs::path& image : {master({"-J"}), master({"-J", "-R"}), master({})})
        expect_found(image, image);
}

TEST_P(ImageSource, LooksIntoTheDataFolderOnlyWhenTheTopHoldsNeitherFile) {
    write_small_disc(disc / "Data");
    platform::create_folders(disc / "quorbin.dat");
    for (const fs::path& image : {master({"-J"}), master({})})
        expect_found(image, image);

    // One file at the top is enough to keep the search out of Data, though the pair there is
    // complete.
    write_text(disc / "Brimholt.exe", small_program());
    expect_refused(master({"-J"}), data_missing);
}

TEST_P(ImageSource, BlamesShortenedNamesForAMissingProgramFileUnlessItHasJolietNames) {
    write_text(disc / "readme.txt", "no game here");
    expect_refused(master({}), nothing_there);

    write_text(disc / "quorbin.dat", small_data());
    // Without Joliet names the program may be present under a shortened name, so the image is
    // blamed and the program is not called missing.
    expect_refused(master({}), {source_unsuitable, unsupported_image, "shortened names"});
    expect_refused(master({"-J"}), program_missing);
}

TEST_P(ImageSource, RefusesAnImageThatWasCutShort) {
    write_small_disc(disc);
    const fs::path image = master({"-J"});
    const Originals whole = open_source(small_rules(), image);
    // The tool decides which file comes last, so the end is taken from both. Cutting there removes
    // nothing but padding; one byte less cuts into a game file.
    const std::uint64_t end =
        std::max(whole.data.offset + whole.data.size, whole.program.offset + whole.program.size);

    fs::resize_file(image, end);
    expect_found(image, image);
    fs::resize_file(image, end - 1);
    expect_refused(image, {source_unsuitable, incomplete_image, "game file"});
    // Volume descriptors start at 32 KiB. This length keeps the first three blocks from there and
    // loses the folders behind them, while 1 KiB loses the descriptors too.
    fs::resize_file(image, 38 * KiB);
    expect_refused(image, {source_unsuitable, incomplete_image, "folder"});
    fs::resize_file(image, 1 * KiB);
    expect_refused(image, {source_unsuitable, "This file is not an ISO disc image.", "volume descriptors"});
}

TEST_P(ImageSource, RefusesADamagedRecordAndAFileInSeveralParts) {
    write_small_disc(disc);
    const fs::path image = master({});
    const Bytes good = platform::read_file_bytes(image, 16 * MiB).value();
    // The name stands 33 bytes into its directory record, so this is the start of the record. A
    // plain image is used because its names are stored as ASCII.
    const std::size_t record = text_of(good).find("QUORBIN.DAT;1") - 33;

    // The first byte is the length of the record, and 20 is less than its fixed part.
    write_bytes(image, patched(good, {{record, 20}}));
    expect_refused(
        image, {source_unsuitable, "The list of files in this disc image is damaged.", "directory record"});
    // Bit 0x80 of the flags at 25 says that another part follows, and the length at 10 becomes one
    // full block. The patch starts from the good bytes again, so the first damage is gone.
    write_bytes(image, patched(good, {{record + 25, 0x80}, {record + 10, 2048, 4}}));
    expect_refused(image, {source_unsuitable, unsupported_image, "file in several parts"});
}

} // namespace
} // namespace zvr::launcher
