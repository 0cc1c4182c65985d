/*
 * Checks how a package becomes a recorded version. Each test writes a package from a recipe,
 * changes what the program answers or what lies in the version's folder, and calls install_package
 * with a probe that stands for asking the program. Failures are judged by comparing folder
 * contents and the record with their state before. A new version, a repair with the same package
 * and a replacement by another package of the same version follow different rules, and the later
 * tests set them apart.
 */
#include "foundation/platform/file.h"
#include "installation/version_files.h"
#include "tests/installation/helpers.h"

namespace zvr::launcher {
namespace {

using namespace test;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class InstallPackage : public WithInstallation {
protected:
    // The default probe takes its answer from the manifest, so packages with a placeholder program
    // can be installed without starting it.
    void install(const PackageRecipe& recipe, const BuildInfoProbe& probe = answer_from_manifest) {
        installation.install_package({write_package(temp / "downloads", recipe)}, probe, sink);
    }

    // Here the default probe does start the program, since its answer is what is being tested.
    std::string why_it_wont_run(const PackageRecipe& recipe, const BuildInfoProbe& probe = probe_build_info) {
        return refusal(ErrorKind::wont_run, "This version does not run on this computer.",
                       [&] { install(recipe, probe); });
    }

    // The version must be recorded, because the result is dereferenced at once.
    InstalledVersion& game_entry(const char* version = "1.0.0") {
        return *installation.record.find_version(Component::game, version);
    }
};

TEST_F(InstallPackage, AddsAVersionWithoutSelectingOrSavingIt) {
    PackageRecipe recipe = game_recipe("1.1.0");
    recipe.profile_schema = 2;
    recipe.min_launcher = "0.3.0";
    // The record below must show these numbers, rules 7 and protocol 8, with the arithmetic.
    recipe.steering.build_info = R"({"lan": {"rules": 7, "protocol": 8, "arithmetic": "exact"}})";
    const InstallationRecord before = saved_record();
    install(recipe, probe_build_info);

    const auto package = temp / "downloads/game-1.1.0-windows-x86_64.zip";
    EXPECT_EQ(game_entry("1.1.0"),
              (InstalledVersion{Component::game, "1.1.0", recipe.revision, "windows-x86_64",
                                platform::size_of_file(package).value(), file_digest(package).value(),
                                read_package_manifest({package}).installed_size(), "0.3.0", 2, 7, 8, "exact",
                                Health::untested, ""}));
    EXPECT_EQ(file_digest(kept_package(Component::game, "1.1.0")), file_digest(package));
    EXPECT_THAT(names_in(game_folder("1.1.0")),
                ElementsAre("assets", "manifest.json", "stand-in.json", "zorvane-racing.exe"));
    EXPECT_THAT(names_in(root / "staging"), IsEmpty());
    // The selection in memory is the old one, and the record on disk does not know the new
    // version: the caller has to select and save.
    EXPECT_EQ(installation.record.game, before.game);
    EXPECT_EQ(saved_record(), before);
}

TEST_F(InstallPackage, AProgramThatDoesNotAnswerAsItsPackageSaysChangesNothing) {
    const auto before = contents_of(root);
    // Each JSON answer changes one field of the right one, and null takes the field out. The last
    // is no JSON at all.
    const std::pair<const char*, const char*> answers[] = {
        {R"({"component": "launcher"})", "the program reports another version"},
        {R"({"version": "9.9.9"})", "the program reports another version"},
        {R"({"target": "windows-arm64"})", "the program reports another version"},
        {R"({"lan": null})", "missing field \"lan\""},
        {"no JSON", "parse error"},
    };
    // This version is already installed, so a failed probe must also leave its present files
    // alone.
    PackageRecipe recipe = game_recipe("1.0.0");
    for (const auto& [answer, fault] : answers) {
        recipe.steering.build_info = answer;
        EXPECT_THAT(why_it_wont_run(recipe), HasSubstr(fault));
    }
    // The answer is still "no JSON" from the last round, and the detail quotes it behind the exit
    // code.
    recipe.steering.build_info_exit_code = -3;
    EXPECT_THAT(why_it_wont_run(recipe), HasSubstr("--build-info ended with code -3: no JSON"));
    EXPECT_THAT(why_it_wont_run(quick_game("1.0.0")), HasSubstr("could not start"));

    EXPECT_EQ(contents_of(root), before);
    EXPECT_EQ(installation.record, saved_record());
}

TEST_F(InstallPackage, AProgramThatNeverAnswersIsStopped) {
    PackageRecipe recipe = game_recipe("1.1.0");
    recipe.steering.build_info_hangs = true;
    const auto impatient = [](const std::filesystem::path& program) {
        return probe_build_info_within(program, 200ms);
    };
    EXPECT_EQ(why_it_wont_run(recipe, impatient), "--build-info did not finish");
    // A program that still ran could not have been deleted.
    EXPECT_THAT(names_in(root / "staging"), IsEmpty());
}

TEST_F(InstallPackage, OnceTheProgramIsAskedACancelComesTooLate) {
    // The probe is the last moment at which a cancel could arrive. It is not obeyed here, so the
    // version is recorded all the same.
    install(quick_game("1.1.0"), [&](const std::filesystem::path& program) {
        EXPECT_EQ(sink.snapshot().text, "Checking that game 1.1.0 runs here");
        sink.request_cancel();
        return answer_from_manifest(program);
    });
    EXPECT_TRUE(installation.record.find_version(Component::game, "1.1.0"));
    // The request is still set in the sink, so the next installation stops on it.
    EXPECT_THROW(install(quick_game("1.2.0")), Cancelled);
}

TEST_F(InstallPackage, AnExistingVersionIsNotTouchedWhileTheGameRuns) {
    // The damage gives a repair something to do, so an unchanged folder shows that it was refused
    // before any file was written.
    corrupt_file(game_folder() / "assets" / "track.txt");
    const auto before = contents_of(root);
    const auto running_game = lock_game(installation.paths);
    refusal(ErrorKind::busy, "Close the game before repairing it.", [&] { install(quick_game("1.0.0")); });
    EXPECT_EQ(contents_of(root), before);
    // The lock is still held. A version that is not there yet can be added while the game runs.
    EXPECT_NO_THROW(install(quick_game("1.1.0")));
}

TEST_F(InstallPackage, AnotherPackageOfAVersionReplacesItsFilesAndItsHealthButNotItsWithdrawal) {
    game_entry().revoked = "It loses races.";
    // Installing the package that is already kept is a repair, so the health stays good.
    installation.install_package({kept_package(Component::game, "1.0.0")}, answer_from_manifest, sink);
    EXPECT_EQ(game_entry().health, Health::good);

    write_text(game_folder() / "mine.txt", "x");
    PackageRecipe other = quick_game("1.0.0");
    // "assets" was a folder with a track in it and is now a file, so the old package's files must
    // be cleared away before the new ones fit.
    other.files = {{"assets", "a file where a folder was"}, {"zorvane-racing.exe", "rebuilt"}};
    install(other);

    // mine.txt came from no package and stays.
    EXPECT_THAT(names_in(game_folder()),
                ElementsAre("assets", "manifest.json", "mine.txt", "zorvane-racing.exe"));
    EXPECT_EQ(read_text(game_folder() / "zorvane-racing.exe"), "rebuilt");
    // The kept package has been exchanged as well, or the two manifests would differ.
    EXPECT_EQ(read_folder_manifest(game_folder()),
              read_package_manifest({kept_package(Component::game, "1.0.0")}));
    // These are the launcher and the game: the entry was replaced, not added a second time.
    EXPECT_EQ(installation.record.versions.size(), 2U);
    EXPECT_EQ(game_entry().health, Health::untested);
    EXPECT_EQ(game_entry().revoked, "It loses races.");
}

TEST_F(InstallPackage, StoppedHalfwayThroughAnotherPackageItLeavesNoManifest) {
    // The package has a file "zz" where this folder holds something no package brought, so the
    // installation fails among the files.
    write_text(game_folder() / "zz" / "in the way", "x");
    PackageRecipe other = quick_game("1.0.0");
    other.files = {{"assets/track.txt", "another track"}, {"zz", "x"}};
    EXPECT_THROW(install(other), platform::FileError);
    // The folder may now mix files of two packages, and a manifest would vouch for them. The old
    // package is still kept and matches its entry, so the version can be repaired from it.
    EXPECT_FALSE(platform::path_exists(game_folder() / "manifest.json"));
    EXPECT_TRUE(installation.kept_package_usable(game_entry()));
}

TEST_F(InstallPackage, StoppedHalfwayThroughARepairItHasTakenNothingSoundAway) {
    platform::remove_quietly(game_folder() / "assets" / "track.txt");
    // A folder with a foreign file takes the place of the missing track, so the repair cannot
    // finish.
    write_text(game_folder() / "assets" / "track.txt" / "in the way", "x");
    const auto before = contents_of(game_folder());
    EXPECT_THROW(install(quick_game("1.0.0")), platform::FileError);
    // Unlike above, the package is the one already installed, so its manifest and its sound files
    // must stay through the failure.
    EXPECT_EQ(contents_of(game_folder()), before);
}

} // namespace
} // namespace zvr::launcher
