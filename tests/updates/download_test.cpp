/*
 * Runs download() against a local server that is told which faults to commit, and judges it by the
 * ranges it asks for and the files it leaves. Unfinished bytes live in a .part file, and a JSON
 * file beside it ties them to a server tag and an archive hash. Most tests queue faults, run one
 * download through ranges_against and compare the requests. That helper also checks the finished
 * archive and clears it away for the next round.
 */
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/sha256.h"
#include "tests/updates/online.h"
#include "tests/updates/refusals.h"
#include "updates/download.h"

#include <gmock/gmock.h>

#include <future>

namespace zvr::launcher {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace test;

/// Many pieces long, and nowhere like itself.
std::string numbered_lines() {
    // Gives 288'890 bytes. Since the lines differ, a piece joined at the wrong offset changes the
    // content and the hash.
    std::string text;
    for (int number = 0; number < 50'000; ++number)
        text += std::to_string(number) + "\n";
    return text;
}

class Downloading : public OnlineTest {
protected:
    Downloading() { server.put("a.zip", archive); }

    void run() { download(*client, wanted, sink); }

    /// Downloads against these faults, and returns the range that each attempt asked for.
    std::vector<std::string> ranges_against(const std::vector<Fault>& faults) {
        server.misbehave("a.zip", faults);
        run();
        // Compared inside EXPECT_TRUE so that a failure does not print both archives in full.
        EXPECT_TRUE(read_text(wanted.destination) == archive);
        EXPECT_THAT(names_in(folder / "downloads"), ElementsAre("a.zip"));
        // A finished archive would satisfy the next call without any request, so loops over this
        // helper need it gone.
        platform::remove_quietly(wanted.destination);
        return requested(&UpdateServer::Request::range);
    }

    // Must match what download() writes to the character, including key order and spacing, because
    // one test compares the stored file with this text.
    std::string side_text(const std::string& sha256) const {
        return R"({"etag":"\"tag\"","sha256":")" + sha256 + "\"}";
    }

    void leave_behind(const std::string& bytes, const std::string& binding) {
        write_text(partial, bytes);
        write_text(side, binding);
    }

    // Has to be declared before wanted, whose size and hash are computed from it.
    const std::string archive = numbered_lines();
    const Download wanted{server.address() + "a.zip", folder / "downloads/a.zip", archive.size(),
                          sha256_hex(bytes_of(archive))};
    const std::filesystem::path partial = folder / "downloads/a.zip.part";
    const std::filesystem::path side = folder / "downloads/a.zip.part.json";
    const Fault same_tag{{"etag", "\"tag\""}};
};

TEST_F(Downloading, ResumesAfterEachDroppedConnection) {
    // The first attempt stores 1000 bytes. The second adds 70'000, so the third starts at 71'000.
    EXPECT_THAT(ranges_against({Fault{{"drop_after", 1000}}, Fault{{"drop_after", 70'000}}}),
                ElementsAre("", "bytes=1000-", "bytes=71000-"));
    EXPECT_EQ(sink.snapshot().done, archive.size());
}

TEST_F(Downloading, StartsOverWhenTheServerAnswersAResumeWithEverything) {
    // The leftover is 15 bytes long, hence "bytes=15-". Whether the server ignores the range or
    // has a new tag, it sends the full archive, which must replace the leftover within that same
    // request.
    for (const Fault& fault :
         {Fault{{"etag", "\"tag\""}, {"ignore_range", true}}, Fault{{"etag", "\"new\""}}}) {
        leave_behind("not the archive", side_text(wanted.sha256));
        EXPECT_THAT(ranges_against({fault}), ElementsAre("bytes=15-"));
    }
}

TEST_F(Downloading, CannotResumeWithoutAUsableTag) {
    // The second goes out as the single byte 0xFF, which is not UTF-8.
    for (const char* tag : {"", "\"ÿ\""}) {
        // The seven old bytes are offered with the stored tag, but the server's tag differs and it
        // sends everything. When that breaks off at 1000 bytes there is no usable tag to resume
        // with, so the next request has no range.
        leave_behind("earlier", side_text(wanted.sha256));
        EXPECT_THAT(ranges_against({Fault{{"etag", tag}, {"drop_after", 1000}}, Fault{{"etag", tag}}}),
                    ElementsAre("bytes=7-", ""));
    }
}

TEST_F(Downloading, ResumesOnlyLeftoversThatBelongToThisArchive) {
    // In order: a different hash, no tag, broken JSON, and a leftover of full length, which leaves
    // no byte to ask for.
    for (const auto& [bytes, binding] : std::vector<std::pair<std::string, std::string>>{
             {"start", side_text(std::string(64, '0'))},
             {"start", R"({"sha256":")" + wanted.sha256 + "\"}"},
             {"start", "{"},
             {archive, side_text(wanted.sha256)},
         }) {
        leave_behind(bytes, binding);
        EXPECT_THAT(ranges_against({same_tag}), ElementsAre("")) << binding;
    }
}

TEST_F(Downloading, KeepsAFinishedArchiveAndReplacesAWrongOne) {
    write_text(wanted.destination, archive);
    EXPECT_THAT(ranges_against({}), IsEmpty());
    // The right length with wrong content, so only the hash can tell it apart.
    write_text(wanted.destination, std::string(archive.size(), 'x'));
    EXPECT_THAT(ranges_against({}), ElementsAre(""));
}

TEST_F(Downloading, ForgivesWrongBytesOnce) {
    const Fault wrong{{"wrong_bytes", true}};
    EXPECT_THAT(ranges_against({wrong}), ElementsAre("", ""));

    server.misbehave("a.zip", {wrong, wrong});
    EXPECT_EQ(failure_of([&] { run(); }), discarded(wanted.url));
    EXPECT_THAT(names_in(folder / "downloads"), IsEmpty());
}

TEST_F(Downloading, NeverStoresMoreThanTheSignedSize) {
    leave_behind(archive.substr(0, archive.size() - 3), side_text(wanted.sha256));
    server.put("a.zip", archive + "more");
    // Three bytes are still wanted, but the server sends more. The surplus must not reach the
    // partial file, which keeps its earlier length; the 410 then ends the download before another
    // attempt can hide that.
    server.misbehave("a.zip", {Fault{{"etag", "\"tag\""}, {"endless", true}}, Fault{{"status", 410}}});
    EXPECT_EQ(failure_of([&] { run(); }), unreachable(wanted.url + " answered 410"));
    EXPECT_EQ(platform::size_of_file(partial), archive.size() - 3);
}

TEST_F(Downloading, GivesUpAtOnceOnAnArchiveThatIsNotThere) {
    for (const int status : {403, 404, 410}) {
        // One fault is queued, so a second attempt would succeed and the expected failure would
        // not come.
        server.misbehave("a.zip", {Fault{{"status", status}}});
        EXPECT_EQ(failure_of([&] { run(); }),
                  unreachable(wanted.url + " answered " + std::to_string(status)));
    }
}

TEST_F(Downloading, GivesUpAfterFiveAttemptsAndKeepsWhatArrived) {
    const Fault trouble{{"status", 500}};
    // These are five answers for five attempts. Unlike 410, a 416 counts as passing trouble, and
    // the failures after the first leave the 1000 stored bytes alone.
    server.misbehave("a.zip", {Fault{{"etag", "\"tag\""}, {"drop_after", 1000}}, trouble, trouble, trouble,
                               Fault{{"status", 416}}});
    EXPECT_EQ(failure_of([&] { run(); }), unreachable(wanted.url + ": answered 416"));
    EXPECT_EQ(read_text(partial), archive.substr(0, 1000));
    EXPECT_EQ(read_text(side), side_text(wanted.sha256));
}

TEST_F(Downloading, ACancelLeavesWhatALaterCallResumes) {
    server.misbehave("a.zip", {Fault{{"hold", true}}});
    ProgressSink first;
    first.step("", archive.size(), Cancellable::yes);
    auto running = std::async(std::launch::async, [&] { download(*client, wanted, first); });
    EXPECT_TRUE(eventually([&] { return first.snapshot().done > 0; }));
    first.request_cancel();
    EXPECT_THROW(running.get(), Cancelled);

    // The empty range belongs to the cancelled call. The second shows that the progress count
    // equals the bytes kept on disk.
    EXPECT_THAT(ranges_against({}), ElementsAre("", "bytes=" + std::to_string(first.snapshot().done) + "-"));
}

TEST_F(Downloading, ACancelEndsTheWaitBetweenAttempts) {
    server.misbehave("a.zip", {Fault{{"status", 500}}});
    sink.step("", 0, Cancellable::yes);
    // Requested before the download starts, yet one request still goes out: the cancel takes
    // effect once the 500 has been answered.
    sink.request_cancel();
    EXPECT_THROW(run(), Cancelled);
    EXPECT_EQ(server.take_requests().size(), 1U);
}

TEST_F(Downloading, ReportsAPartialFileThatCannotBeWritten) {
    // Turns the partial path into a folder, so it cannot be opened as a file.
    write_text(partial / "in the way", "");
    EXPECT_EQ(failure_of([&] { run(); }),
              (Failure{ErrorKind::no_space, "There is not enough free space for the download.",
                       platform::to_utf8(partial)}));
}

TEST(ReleaseAddress, IsAbsoluteOrStaysBelowTheBase) {
    EXPECT_EQ(resolve_release_url("https://a/b/", "https://c/d.zip"), "https://c/d.zip");
    EXPECT_EQ(resolve_release_url("https://a/b/", "c/d.zip"), "https://a/b/c/d.zip");
    for (const std::string url : {"../d.zip", "c\\d.zip", "//c/d.zip", ""})
        EXPECT_EQ(failure_of([&] { resolve_release_url("https://a/b/", url); }),
                  not_valid("unsafe reference " + url));
}

} // namespace
} // namespace zvr::launcher
