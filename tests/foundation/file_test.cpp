/*
 * Exercises reading, hashing, atomic writing and copying of files against a real temporary folder.
 * Each test sets up its files through the fixture, runs one operation and then checks both the
 * result and what is left on disk. Failures are provoked with open streams, folders in place of
 * files and ranges past the end, so the tests rely on the sharing rules of Windows.
 */
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/process.h"
#include "foundation/sha256.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <fstream>

namespace zvr::platform {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

class Files : public testing::Test {
protected:
    /// Two and a half pieces, no two of them alike.
    static std::string long_text() {
        // Writes the growing length itself as digits, so a piece that is swapped or repeated
        // changes the text. The last number may overshoot, hence the final cut to 2,621,440 bytes.
        std::string text;
        while (text.size() < 5 * MiB / 2)
            text += std::to_string(text.size());
        return text.substr(0, 5 * MiB / 2);
    }

    // Must stay declared before the two paths, which are built from it.
    TempFolder temp;
    std::filesystem::path file = temp / "file";
    std::filesystem::path copy = temp / "copy";
};

TEST_F(Files, AreReadWholeUpToTheLimit) {
    write_text(file, "12345");
    EXPECT_EQ(read_file(file, 5), "12345");
    EXPECT_EQ(read_file_bytes(file, 5), (Bytes{'1', '2', '3', '4', '5'}));
    // A file one byte over the limit is refused whole, not cut short. A missing file and a folder
    // give the same empty result.
    EXPECT_EQ(read_file(file, 4), std::nullopt);
    EXPECT_EQ(read_file(temp / "missing", 5), std::nullopt);
    EXPECT_EQ(read_file(temp.path(), 1 * MiB), std::nullopt);

    // Opening the stream empties the file, so even a limit of 0 is enough. It stays open to show
    // that a reader tolerates a writer.
    const std::ofstream still_open_for_writing(file);
    EXPECT_EQ(read_file(file, 0), "");
}

TEST_F(Files, ThatEndEarlyAreNotMistakenForDeniedAccess) {
    write_text(file, "12345");
    EXPECT_EQ(text_of(read_range(file, 3, 2)), "45");
    const auto early = thrown_by<FileError>([&] { read_range(file, 3, 3); });
    EXPECT_THAT(early.what(), HasSubstr("unexpected end of"));
    // The number 5 alone must not decide: this error carries it and still does not count as denied
    // access.
    EXPECT_EQ(early.code().value(), 5);
    EXPECT_FALSE(is_access_denied(early));

    EXPECT_TRUE(is_access_denied(thrown_by<FileError>([&] { open_file(temp.path()); })));
    // The same number counts as a full disk only in the system category.
    EXPECT_TRUE(is_disk_full(FileError("", file, {112, std::system_category()})));
    EXPECT_FALSE(is_disk_full(FileError("", file, {112, std::generic_category()})));
}

TEST_F(Files, AreHashedPieceByPieceUntilToldToStop) {
    write_text(file, long_text());
    std::vector<std::uint64_t> reports;
    // Reports are running totals, not piece sizes: the last one is the file's whole length.
    const auto digest = hash_file(file, [&](std::uint64_t done) {
        reports.push_back(done);
        return true;
    });
    EXPECT_EQ(digest, sha256_hex(bytes_of(long_text())));
    EXPECT_THAT(reports, ElementsAre(1 * MiB, 2 * MiB, 5 * MiB / 2));

    const auto stop = [](std::uint64_t) { return false; };
    // Returning false after a piece gives up the digest. An empty file still gets one from the
    // same callback.
    EXPECT_EQ(hash_file(file, stop), std::nullopt);
    write_text(file, "");
    EXPECT_EQ(hash_file(file, stop), sha256_hex({}));
}

TEST_F(Files, AreWrittenPastTheTemporariesThatACrashLeft) {
    // Takes the first three temporary names that carry this process's own id, so a write that
    // meets one has to move on to another.
    for (int counter = 0; counter < 3; ++counter)
        write_text(temp / ("file.tmp-" + std::to_string(process_id()) + '-' + std::to_string(counter)),
                   "old");
    write_file_atomic(file, long_text());
    EXPECT_TRUE(read_text(file) == long_text());
    // The three old temporaries and the file itself: the write adds no leftover of its own.
    EXPECT_EQ(names_in(temp.path()).size(), 4U);
}

TEST_F(Files, StayAsTheyWereWhenTheyCannotBeReplaced) {
    write_text(file, "old");
    {
        // An open standard stream does not let others rename over the file. The block closes it
        // before the content is checked.
        const std::ifstream without_delete_sharing(file);
        EXPECT_THAT(thrown_by<FileError>([&] { write_file_atomic(file, "new"); }).what(),
                    HasSubstr("could not rename"));
    }
    EXPECT_EQ(read_text(file), "old");

    create_folders(temp / "folder");
    EXPECT_EQ(thrown_by<FileError>([&] { write_file_atomic(temp / "folder", "new"); }).code(),
              std::errc::file_exists);
    // Neither failed write may leave its temporary behind.
    EXPECT_THAT(names_in(temp.path()), ElementsAre("file", "folder"));
}

TEST_F(Files, AreReplacedOnceAnotherProgramLetsGo) {
    write_text(file, "old");
    std::ifstream scanner(file);
    // Declared after the stream, so it is joined before the stream is destroyed. The write below
    // has to keep trying for about 200 ms.
    const std::jthread lets_go([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        scanner.close();
    });
    write_file_atomic(file, "new");
    EXPECT_EQ(read_text(file), "new");
}

TEST_F(Files, AreCopiedFromAnyRangeWithTheDigestOfWhatWasWritten) {
    write_text(file, long_text());
    // An odd start and a length one byte over two pieces keep the range off the piece boundaries
    // at both ends.
    const auto expected = long_text().substr(7, 2 * MiB + 1);
    EXPECT_EQ(copy_to_new_file(*open_file(file), 7, expected.size(), copy), sha256_hex(bytes_of(expected)));
    EXPECT_TRUE(read_text(copy) == expected);

    // The copy already exists, so a second one is refused and the first keeps its content.
    EXPECT_THAT(thrown_by<FileError>([&] { copy_file_to_new(file, copy); }).what(),
                HasSubstr("could not open"));
    EXPECT_TRUE(read_text(copy) == expected);
}

TEST_F(Files, LeaveNoCopyAfterAStopOrAFailure) {
    write_text(file, long_text());
    const auto stop = [](std::uint64_t) { return false; };
    // Either of the two callbacks can stop the copy, and the half-written file goes away in both
    // cases.
    EXPECT_EQ(copy_file_to_new(file, copy, stop, {}), std::nullopt);
    EXPECT_FALSE(path_exists(copy));
    EXPECT_EQ(copy_file_to_new(file, copy, {}, stop), std::nullopt);
    EXPECT_FALSE(path_exists(copy));

    const auto past_the_end =
        thrown_by<FileError>([&] { copy_to_new_file(*open_file(file), 0, 3 * MiB, copy); });
    EXPECT_EQ(past_the_end.code().value(), 38);
    // Asking for 3 MiB of a 2.5 MiB file is blamed on the source, not on the copy.
    EXPECT_EQ(past_the_end.path1(), file);
    EXPECT_FALSE(path_exists(copy));
}

} // namespace
} // namespace zvr::platform
