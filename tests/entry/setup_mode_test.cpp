/*
 * Bundles packages with the entry program to make a setup program, runs it, and checks that it
 * unpacks the launcher into a temporary folder, starts it there and removes the folder again.
 * `bundle` has to come before a run, and a further call replaces the setup program. Because the
 * setup program waits for its launcher, tests with one that stays open use `start`, ask the
 * launcher to quit through the control folder and only then call `finish`.
 */
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "installation/bundle.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/expect.h"
#include "tests/support/host.h"

namespace zvr::entry {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class SetupMode : public EntryFixture {
protected:
    void bundle(const std::vector<test::PackageRecipe>& recipes) {
        std::vector<fs::path> packages;
        for (const auto& recipe : recipes)
            packages.push_back(test::write_package(folder / "packages", recipe));
        launcher::write_bundle(built_entry, packages, setup);
    }

    const fs::path setup = folder / "ZorvaneRacingSetup.exe";
    const test::PackageRecipe game = test::game_recipe("1.0.0", test::Program::placeholder);
};

TEST(BuiltPrograms, ReadAsHavingNoBundle) {
    for (const char* program : {ZVR_ENTRY_PROGRAM, ZVR_LAUNCHER_PROGRAM})
        EXPECT_TRUE(launcher::read_bundle_index(test::windows_path(program)).empty()) << program;
}

TEST_F(SetupMode, RunsTheLauncherFromATemporaryFolderThatLastsAsLongAsItDoes) {
    // Behind another package, so that the launcher's has to be looked for.
    bundle({game, launcher_recipe("1.0.0", launcher_that::stays_open)});
    platform::Process process = start(setup, {"first", "second one"});
    const std::string id = std::to_string(process.id());
    ASSERT_TRUE(test::eventually([&] { return !starts().empty(); }));
    EXPECT_FALSE(process.wait(1s)) << "it did not wait for the launcher";

    ASSERT_THAT(test::names_in(temporary), ElementsAre(StartsWith("zorvane-racing-setup-" + id + "-")));
    const fs::path unpacked = platform::list_folder(temporary).front();
    EXPECT_EQ(platform::from_utf8(starts()[0].working_folder), unpacked / "launcher");
    EXPECT_THAT(starts()[0].arguments,
                ElementsAre("first", "second one", "--setup", platform::to_utf8(setup), "--ready-signal",
                            platform::to_utf8(unpacked / ("launcher-" + id + ".signal"))));

    // The launcher ends with 7 and the setup program still with 0: once the launcher has come up,
    // its exit code no longer matters.
    stand_in::request_quit(control, 7);
    EXPECT_EQ(finish(process), success);
    EXPECT_THAT(test::names_in(temporary), IsEmpty());
}

TEST_F(SetupMode, RemovesItsFolderAlsoWhenItsFilesAreHeldForAMomentAfterTheLauncherEnded) {
    bundle({launcher_recipe("1.0.0", launcher_that::stays_open)});
    platform::Process process = start(setup);
    ASSERT_TRUE(test::eventually([&] { return !starts().empty(); }));
    // The open handle keeps Windows from deleting the file, so the folder cannot go until `held`
    // is reset.
    auto held = platform::open_file(platform::list_folder(temporary).front() / "launcher" / "manifest.json");

    stand_in::request_quit(control);
    EXPECT_FALSE(process.wait(1s)) << "it left its folder behind";
    held.reset();
    EXPECT_EQ(finish(process), success);
    EXPECT_THAT(test::names_in(temporary), IsEmpty());
}

TEST_F(SetupMode, AFailureIsToldAndLeavesNothingBehind) {
    const std::pair<test::PackageRecipe, std::string> cases[] = {
        {game, "this setup program is incomplete"},
        {launcher_recipe("1.0.0", launcher_that::fails_with("no display")), "no display"},
        {launcher_recipe("1.0.0", launcher_that::crashes), "The setup window could not be opened."},
    };
    // The cases differ in where the text comes from: a bundle without a launcher, a launcher that
    // gives its own reason, and one that ends without a reason and gets the general text.
    for (const auto& [recipe, text] : cases) {
        bundle({recipe});
        EXPECT_EQ(run(setup), failure(text));
        EXPECT_THAT(test::names_in(temporary), IsEmpty()) << text;
    }

    bundle({test::launcher_recipe("1.0.0", test::Program::placeholder)});
    EXPECT_THAT(run(setup).output, HasSubstr("could not start"));
    EXPECT_THAT(test::names_in(temporary), IsEmpty());
}

TEST_F(SetupMode, RunsNothingFromADamagedDownload) {
    bundle({launcher_recipe("1.0.0", launcher_that::comes_up), game});
    std::string bytes = test::read_text(setup);
    // Flips one bit in the first byte of a package. The damage lies in the package itself and not
    // in the index that leads to it.
    bytes[launcher::read_bundle_index(setup).front().offset] ^= 1;
    test::write_text(setup, bytes);

    EXPECT_EQ(run(setup), failure("This setup program is incomplete or damaged. Download it again."));
    // The bundled launcher records its starts, so an empty list shows that the damage was found
    // before it ran.
    EXPECT_THAT(starts(), IsEmpty());
}

} // namespace
} // namespace zvr::entry
