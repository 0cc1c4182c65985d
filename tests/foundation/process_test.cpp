/*
 * Starts a real helper program to test arguments, output, environment, stopping and file locks
 * across process boundaries. The fixture runs the helper in a temporary folder with its output in
 * a log, and the tests learn from that log and from the exit code what it did. Where the helper
 * must first reach some state, a test waits for a word in the log before it goes on.
 */
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/lock.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "foundation/user_folders.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace zvr::platform {
namespace {

using namespace std::chrono_literals;
using namespace test;
using testing::HasSubstr;

class Child : public testing::Test {
protected:
    Process start(std::vector<std::string> arguments) {
        return start_process({program, std::move(arguments), temp.path(), output});
    }

    std::string output_of(std::vector<std::string> arguments) {
        // Waits for the end before reading, so the log is complete, and expects exit code 0.
        EXPECT_EQ(start(std::move(arguments)).wait(2min), 0U);
        return read_text(output);
    }

    TempFolder temp;
    // The helper is looked for beside the test program.
    std::filesystem::path program = app::program_folder() / "foundation_child.exe";
    std::filesystem::path output = temp / "output.log";
};

TEST_F(Child, GetsItsArgumentsUnchangedAndWritesBothStreamsIntoOneFreshFileOrNone) {
    // Longer than the new output, so any old text that was not cleared would show at the end.
    write_text(output, std::string(1000, 'x'));
    std::vector<std::string> arguments{"echo"};
    std::string expected;
    // Quotes, backslashes before a quote or at the end, and an empty argument are what
    // command-line quoting easily damages. Angle brackets around each one make the boundaries
    // visible.
    for (const std::string argument : {"plain", "", "two words", "tab\there", "\"", R"(a\\"b)", R"(c:\a b\)",
                                       R"(c:\plain\)", "é雪🏁", "&|%PATH%"}) {
        arguments.push_back(argument);
        expected += '<' + argument + '>';
    }
    auto child = start(arguments);
    EXPECT_EQ(child.wait(2min), 7U);
    // The exit code can still be asked for after a wait has returned it.
    EXPECT_EQ(child.poll(), 7U);
    EXPECT_EQ(read_text(output), expected + "error");

    EXPECT_EQ(start_process({.program = program, .arguments = {"echo", "unheard"}}).wait(2min), 7U);
    // Without an output path the earlier log stays untouched.
    EXPECT_EQ(read_text(output), expected + "error");
}

TEST_F(Child, KnowsItsFoldersAndFallsBackFromAppDataToTheProfile) {
    // Runs a copy from its own subfolder, so that the program's folder differs from the folder it
    // is started in. Later starts through the fixture use the copy.
    const auto original = std::exchange(program, temp / "copy" / "child.exe");
    create_folders(program.parent_path());
    copy_file_to_new(original, program);

    _wputenv(LR"(APPDATA=C:\Données)");
    _wputenv(LR"(USERPROFILE=C:\Profile)");
    EXPECT_EQ(output_of({"folders"}),
              to_utf8(temp.path()) + '|' + to_utf8(temp / "copy") + R"(|C:\Données\zorvane-racing|)");
    // An empty value removes the variable. The profile then supplies the path, and without either
    // the result is empty.
    _wputenv(L"APPDATA=");
    EXPECT_EQ(app::user_data_folder(), R"(C:\Profile\AppData\Roaming\zorvane-racing)");
    _wputenv(L"USERPROFILE=");
    EXPECT_EQ(app::user_data_folder(), "");
}

TEST_F(Child, ThatCannotStartNamesTheFileAtFault) {
    const auto missing = temp / "missing/file";
    const auto no_program = thrown_by<FileError>([&] { start_process({.program = missing}); });
    EXPECT_THAT(no_program.what(), HasSubstr("could not start"));
    EXPECT_EQ(no_program.path1(), missing);

    const auto no_output =
        thrown_by<FileError>([&] { start_process({.program = program, .output = missing}); });
    EXPECT_THAT(no_output.what(), HasSubstr("could not open"));
    EXPECT_EQ(no_output.path1(), missing);
}

TEST_F(Child, WithAWindowIsAskedToCloseFirst) {
    auto child = start({"show-window"});
    // Before the window exists there would be nothing to ask, so the stop has to wait for it.
    ASSERT_TRUE(eventually([&] { return read_text(output) == "shown"; }));
    child.stop();
    EXPECT_EQ(read_text(output), "shown, asked to close");
    // Code 0 shows that the helper ended by itself; a terminated one gives 1, as in the next test.
    EXPECT_EQ(child.poll(), 0U);
}

TEST_F(Child, HoldsItsLockUntilItIsTerminated) {
    const auto path = temp / "game.lock";
    auto child = start({"hold-lock", to_utf8(path)});
    ASSERT_TRUE(eventually([&] { return read_text(output) == "held"; }));
    EXPECT_EQ(child.wait(0ms), std::nullopt);
    EXPECT_FALSE(try_lock(path, LockMode::shared));
    EXPECT_FALSE(wait_lock(path, LockMode::exclusive, 120ms));

    child.stop();
    EXPECT_EQ(child.poll(), 1U);
    // The system may free the lock of a terminated process a little later, so this waits instead
    // of trying once.
    EXPECT_TRUE(wait_lock(path, LockMode::exclusive, 2min));
    // The file outlives the lock, so its presence says nothing about whether the lock is held.
    EXPECT_TRUE(is_file(path));
}

TEST_F(Child, AndItsTwinReplaceOneFileWithoutEverShowingAMix) {
    const auto target = temp / "shared/record";
    write_text(target, std::string(100'000, 'a'));
    auto first = start({"rewrite", to_utf8(target), "b"});
    auto second = start({"rewrite", to_utf8(target), "c"});
    // Goes on until both have ended; the short waits also pace the reads.
    while (!first.wait(5ms) || !second.wait(5ms)) {
        // A read that fails during a replacement is skipped. One that succeeds must hold 100,000
        // copies of one letter, so an empty or partly written file fails the test.
        if (const auto text = read_file(target, 1 * MiB)) {
            ASSERT_TRUE(*text == std::string(100'000, (*text)[0]));
        }
    }
    EXPECT_EQ(first.poll(), 0U);
    EXPECT_EQ(second.poll(), 0U);
    EXPECT_NE(read_text(target)[0], 'a');
    EXPECT_THAT(names_in(target.parent_path()), testing::ElementsAre("record"));
}

TEST(Lock, BelongsToItsValueNotToTheProcess) {
    const TempFolder temp;
    const auto path = temp / "install.lock";
    FileLock kept = try_lock(path, LockMode::exclusive).value();
    // Even the same process cannot take the lock twice while the first value holds it.
    EXPECT_FALSE(try_lock(path, LockMode::exclusive));
    kept.release();

    kept = try_lock(path, LockMode::shared).value();
    // This second shared lock is a temporary and is gone at the end of the statement; the kept one
    // still blocks the exclusive attempt below.
    EXPECT_TRUE(try_lock(path, LockMode::shared));
    EXPECT_FALSE(try_lock(path, LockMode::exclusive));

    EXPECT_THAT(thrown_by<FileError>([&] { try_lock(temp / "missing/a.lock", LockMode::exclusive); }).what(),
                HasSubstr("could not open the lock"));
}

} // namespace
} // namespace zvr::platform
