/*
 * Tests the log file: its size limit, whole lines from two threads, the hiding of personal folders
 * and names, and a user folder that cannot be created. Some tests call redact or LogFile directly
 * with fixed input, while others drive a Model into failures and then read the log it left.
 * Environment variables belong to the whole process, so a test changes them through a scoped
 * object that restores them before the next test begins.
 */
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "model/log.h"
#include "tests/model/model_fixture.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace zvr::launcher {
namespace {

using testing::HasSubstr;
using testing::Not;
using Log = ModelTest;

/// Lets two threads go on together. GCC 12's std::latch can miss its wake-up on Windows and wait forever.
class Meeting {
public:
    // The first caller sleeps and the second, raising the count to 2, wakes it. Counting and
    // checking happen under one mutex, so the wake-up cannot fall between them. The count is not
    // reset, so an object serves one meeting of two threads.
    void arrive_and_wait() {
        std::unique_lock lock(mutex);
        if (++arrived == 2) {
            met.notify_all();
            return;
        }
        // The condition sends a thread that woke without cause back to sleep.
        met.wait(lock, [this] { return arrived == 2; });
    }

private:
    std::mutex mutex;
    std::condition_variable met;
    int arrived = 0;
};

// Sets an environment variable for one scope and then puts the former value back. An empty former
// value removes the variable, because _wputenv_s treats an empty string that way.
class ScopedVariable {
public:
    ScopedVariable(const char* variable, const std::string& value)
        : name(variable), before(platform::environment_path(variable)) {
        // The former value was read in the initializer list, before this call overwrites it.
        _wputenv_s(name.c_str(), platform::from_utf8(value).c_str());
    }
    ~ScopedVariable() { _wputenv_s(name.c_str(), before.c_str()); }

private:
    // A path holds wide characters on Windows, which is what _wputenv_s takes.
    std::filesystem::path name;
    std::filesystem::path before;
};

// 12 * 3600 = 43200 seconds after the start of 1970, which the log prints as 1970-01-01T12:00:00Z.
std::int64_t noon() {
    return 12 * 3600;
}

// Both folders lie inside the home folder, so they have to be replaced first; otherwise the first
// path would become <home>\Race\a. The name is also replaced inside a longer word, so "Zoëy"
// becomes "<user>y".
TEST(Redact, HidesTheFoldersBeforeTheHomeAndTheNameInThem) {
    const ScopedVariable home("USERPROFILE", "C:\\Users\\Zoë");
    const ScopedVariable name("USERNAME", "Zoë");
    // Replacing a name this short would spoil ordinary words such as "and".
    const ScopedVariable too_short("USER", "an");
    const ScopedVariable within_its_placeholder("LOGNAME", "<user>");
    EXPECT_EQ(redact("C:\\Users\\Zoë\\Race\\a and C:\\Users\\Zoë\\Data\\b and C:\\Users\\Zoë\\c of Zoë, Zoëy",
                     platform::from_utf8("C:\\Users\\Zoë\\Data"),
                     platform::from_utf8("C:\\Users\\Zoë\\Race")),
              "<installation>\\a and <user data>\\b and <home>\\c of <user>, <user>y");
    // A bare drive is no useful folder to hide, and the text keeps it.
    EXPECT_EQ(redact("C: stays", {}, "C:"), "C: stays");
}

// A file of exactly 256 KiB is not yet over the limit, so the first line still goes into it. The
// second line finds it too long and starts a new file, and the earlier "older" file is replaced.
TEST_F(Log, MovesAsideOnceItIsOverTheLimit) {
    const std::string full(256 * KiB, 'x');
    test::write_text(logs / "launcher.log", full);
    test::write_text(logs / "launcher.log.old", "older");
    LogFile log(user_data, noon);

    // The line break becomes a space, which keeps one entry on one line.
    log.write("two\nlines", root);
    log.write("next", root);
    EXPECT_TRUE(test::read_text(logs / "launcher.log.old") == full + "1970-01-01T12:00:00Z two lines\r\n");
    EXPECT_EQ(logged(), "1970-01-01T12:00:00Z next\r\n");
}

TEST_F(Log, LinesFromTwoThreadsStayWhole) {
    constexpr int rounds = 100;
    // Longer than a stream's buffer, so that a line takes more than one write.
    const std::string a(60000, 'a');
    const std::string b(60000, 'b');
    const std::string line_a = " " + a + "\r\n";
    const std::string line_b = " " + b + "\r\n";
    // Without a clock a line has no time stamp and begins with the space, as line_a and line_b
    // expect.
    LogFile log(user_data, {});
    for (int round = 0; round < rounds; ++round) {
        Meeting together;
        const auto write = [&](const std::string& text) {
            together.arrive_and_wait();
            log.write(text, root);
        };
        std::jthread other(write, a);
        write(b);
        // Both writes must have ended before the log is read and before the objects captured by
        // reference go away.
        other.join();

        const std::string text = logged();
        ASSERT_TRUE(text == line_a + line_b || text == line_b + line_a) << "round " << round;
        // Each round starts with an empty log. Two lines take 2 * 60003 = 120006 bytes, well below
        // the 256 KiB at which the file would be moved aside.
        platform::remove_quietly(logs / "launcher.log");
    }
}

// The temporary folder plays the home folder, and three operations are made to fail on paths
// inside it, so that the log has something to hide.
TEST_F(Log, HoldsNoneOfThePlayersFoldersOrName) {
    const ScopedVariable home("USERPROFILE", platform::to_utf8(temp.path()));
    const ScopedVariable name("USERNAME", "Wilhelmina");
    install();
    start();

    block_record();
    model->use_version("1.0.0");
    platform::create_folders(app::display_settings_path(user_data));
    model->save_display_settings();
    model->restore_backup({.folder = temp / "backup of Wilhelmina"});

    EXPECT_THAT(logged(), HasSubstr("<installation>\\installation.json"));
    EXPECT_THAT(logged(), HasSubstr("<user data>\\display.cfg"));
    EXPECT_THAT(logged(), HasSubstr("<home>\\backup of <user>"));
    // The last part of the temporary folder's path would show up if a path were replaced only in
    // part.
    EXPECT_THAT(logged(), Not(HasSubstr(platform::to_utf8(temp.path().filename()))));
    EXPECT_THAT(logged(), Not(HasSubstr("Wilhelmina")));
}

TEST_F(Log, AUserFolderThatCannotBeCreatedStopsNothing) {
    // A file that has the folder's name prevents anything from being created below it.
    test::write_text(user_data, "a file in the way");
    install();
    start();
    model->on_window_shown();
    EXPECT_EQ(model->state, InstallationState::ready);
    EXPECT_EQ(model->message, std::nullopt);
}

} // namespace
} // namespace zvr::launcher
