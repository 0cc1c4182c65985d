/*
 * Checks the rules that guard an installation folder: one change at a time, a look at the game's
 * lock that does not hold it, an active program that must be recorded, and clearing staging
 * without leaving the folder. The fixture supplies a complete installation in a temporary folder.
 * The last test covers path_within, which compares paths as text.
 */
#include "installation/installation.h"
#include "tests/installation/helpers.h"
#include "tests/support/host.h"

namespace zvr::launcher {
namespace {

using namespace test;
using testing::ElementsAre;

using InstallationFolder = WithInstallation;

TEST_F(InstallationFolder, OneWindowChangesItAtATime) {
    auto lock = installation.lock_for_change();
    // The second call throws before the assignment, so the first lock stays held until it is
    // released below.
    refusal(ErrorKind::busy,
            "Another Zorvane Racing window is already changing this installation. Wait for it to finish.",
            [&] { lock = installation.lock_for_change(); });
    lock.release();
    EXPECT_NO_THROW(lock = installation.lock_for_change());
}

TEST_F(InstallationFolder, TellsWhetherTheGameRunsWithoutKeepingItFromStarting) {
    EXPECT_FALSE(game_lock_held(installation.paths));
    // Taking the lock as a game would succeeds only because the question before it left nothing
    // held.
    const auto game = platform::try_lock(root / "locks" / "game.lock", platform::LockMode::exclusive);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game_lock_held(installation.paths));
    EXPECT_FALSE(game_lock_held({temp / "nowhere"}));
}

TEST_F(InstallationFolder, NamesTheActiveProgramOnlyWhenItIsRecorded) {
    EXPECT_EQ(installation.active_program(Component::game), root / "game" / "1.0.0" / "zorvane-racing.exe");
    // The change is made in memory only. No version 2.0.0 is recorded, so no path may be made up
    // for it.
    installation.record.game.active = "2.0.0";
    EXPECT_EQ(refusal(ErrorKind::needs_repair, "No playable version is installed. Choose Repair.",
                      [&] { installation.active_program(Component::game); }),
              "active version is not recorded");
}

TEST_F(InstallationFolder, ClearingStagingRemovesOnlyWorkFoldersAndFollowsNoLink) {
    write_text(temp / "outside/work-precious", "x");
    write_text(installation.new_work_folder() / "half", "x");
    // Only names that begin with "work-" in small letters go, whether file or folder. "work" lacks
    // the dash and "Work-1" differs in case.
    for (const char* name : {"work-x", "work", "Work-1", "setup"})
        write_text(root / "staging" / name, "x");

    installation.clear_staging();
    EXPECT_THAT(names_in(root / "staging"), ElementsAre("Work-1", "setup", "work"));

    platform::remove_tree(root / "staging");
    // The file outside has a matching name, so it would vanish if the link were followed.
    make_folder_link(root / "staging", temp / "outside");
    installation.clear_staging();
    EXPECT_THAT(names_in(temp / "outside"), ElementsAre("work-precious"));
}

TEST(PathWithin, ComparesWholeElements) {
    // "..c" is an ordinary name, not a step up.
    for (const char* inner : {R"(C:\a\b)", R"(C:\a\b\c)", R"(C:\a\b\..c)"})
        EXPECT_TRUE(path_within(inner, R"(C:\a\b)")) << inner;
    // "bc" only begins like "b", and "B" counts as different: letter case matters here.
    for (const char* other : {R"(C:\a)", R"(C:\a\bc)", R"(C:\a\B)", R"(D:\a\b)", R"(\\host\a\b)"})
        EXPECT_FALSE(path_within(other, R"(C:\a\b)")) << other;
    EXPECT_TRUE(path_within(R"(D:\games)", R"(D:\)"));
    EXPECT_TRUE(path_within(R"(\\host\share\a)", R"(\\host\share)"));
}

} // namespace
} // namespace zvr::launcher
