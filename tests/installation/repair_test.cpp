/*
 * Damages an installation in many ways and follows it through check_installation,
 * repair_installation and rebuild_from_packages. The check reports damaged versions, the entry
 * program and the stored originals separately, and the repair takes that report and mends what it
 * has a source for. Versions are restored from kept packages and originals from a disc, and
 * whatever remains is named in not_repaired. When the record itself is lost, the kept packages are
 * enough to rebuild it. The last test runs the full course, from a setup bundle and the sample
 * image to a rebuilt record.
 */
#include "foundation/platform/process.h"
#include "installation/bundle.h"
#include "installation/repair.h"
#include "installation/setup.h"
#include "older_game/sources.h"
#include "tests/installation/helpers.h"
#include "tests/support/discs.h"

#include <fstream>

namespace zvr::launcher {
namespace {

using namespace test;
using enum Component;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

// Names for the last value of DamagedVersion, which says whether a usable kept package exists.
constexpr bool with_package = true;
constexpr bool without_package = false;

bool is_in_order(const CheckReport& report) {
    return report.versions.empty() && report.entry_program_ok && report.originals.intact();
}

class Repair : public WithInstallation {
protected:
    CheckReport check() { return check_installation(small_rules(), installation, sink); }

    // Makes a new check for each call, so the report matches the damage at that moment. Without a
    // source, no disc is offered for the originals.
    RepairResult repair(const std::optional<Originals>& source = {}) {
        return repair_installation(small_rules(), installation, check(), source, answer_from_manifest, sink);
    }

    fs::path entry_program = root / "ZorvaneRacing.exe";
};

TEST_F(Repair, FindsAndMendsEachKindOfDamageToAVersion) {
    const fs::path track = game_folder() / "assets" / "track.txt";
    const fs::path manifest = game_folder() / "manifest.json";
    VersionManifest another = parse_manifest(read_text(manifest));
    // Differs in one field, so the text parses as a manifest but is not the one that belongs to
    // this version.
    another.profile_schema = 2;
    // Each case is a way to do damage and the files that the check must then name. They include a
    // folder in place of a file and manifests that are missing, unreadable or different. When the
    // whole game folder is gone, its files are listed first and the manifest last.
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[&] { corrupt_file(track); }, {"assets/track.txt"}},
        {[&] { write_text(track, "short"); }, {"assets/track.txt"}},
        {[&] { fs::remove(track), fs::create_directory(track); }, {"assets/track.txt"}},
        {[&] { fs::remove(manifest); }, {"manifest.json"}},
        {[&] { write_text(manifest, "{"); }, {"manifest.json"}},
        {[&] { write_text(manifest, manifest_to_json(another)); }, {"manifest.json"}},
        {[&] { platform::remove_tree(root / "game"); },
         {"assets/track.txt", "zorvane-racing.exe", "manifest.json"}},
    };
    // Each repair must bring the whole root back to this state. That also rules out leftover work
    // files and gives the next case a sound start.
    const auto whole = contents_of(root);
    EXPECT_TRUE(is_in_order(check()));
    for (const auto& [damage, files] : cases) {
        damage();
        EXPECT_THAT(check().versions, ElementsAre(DamagedVersion{game, "1.0.0", files, with_package}));
        EXPECT_THAT(repair().not_repaired, IsEmpty());
        EXPECT_EQ(contents_of(root), whole);
    }
}

TEST_F(Repair, ListsWhatItHasNoPackageFor) {
    add_version(installation, quick_game("1.1.0"));
    installation.select_version(game, "1.1.0");
    // Recorded but not installed here: the check lists such a version with no file names and
    // without a package.
    installation.record.launcher.previous = "0.1.0";
    // The files of launcher 0.3.0 stay whole, but a missing kept package is damage in itself,
    // because later damage could not be mended. The version is therefore reported with an empty
    // file list.
    fs::remove(kept_package(launcher, "0.3.0"));
    // A package that is present but corrupt counts as none, hence without_package for game 1.1.0
    // below.
    corrupt_file(kept_package(game, "1.1.0"));
    corrupt_file(game_folder("1.1.0") / "zorvane-racing.exe");
    fs::remove(kept_package(game, "1.0.0"));
    fs::remove(game_folder("1.0.0") / "manifest.json");

    // The expected order is launcher before game, and within each the active version before the
    // previous one.
    EXPECT_THAT(check().versions,
                ElementsAre(DamagedVersion{launcher, "0.3.0", {}, without_package},
                            DamagedVersion{launcher, "0.1.0", {}, without_package},
                            DamagedVersion{game, "1.1.0", {"zorvane-racing.exe"}, without_package},
                            DamagedVersion{game, "1.0.0", {"manifest.json"}, without_package}));
    EXPECT_THAT(repair().not_repaired,
                ElementsAre("launcher 0.3.0", "launcher 0.1.0", "game 1.1.0", "game 1.0.0"));
}

TEST_F(Repair, MendsTheLauncherThatIsRunning) {
    add_version(installation, launcher_recipe("0.4.0"));
    installation.select_version(launcher, "0.4.0");
    const fs::path program = installation.active_program(launcher);
    const auto whole = contents_of(program.parent_path());
    platform::create_folders(temp / "logs");
    platform::Process running = platform::start_process(
        {program, {"--ready-signal", platform::to_utf8(temp / "logs/signal")}, {}, {}});
    // Waits until the program has noted its start, so that the repair really meets a running
    // launcher.
    ASSERT_TRUE(eventually([&] { return !stand_in::recorded_starts(temp / "logs").empty(); }));

    // Damages files in the folder of the running program. The repair has to restore them in place
    // while that program keeps running.
    corrupt_file(program.parent_path() / "ZorvaneRacing.exe");
    fs::remove(program.parent_path() / "manifest.json");
    EXPECT_THAT(repair().not_repaired, IsEmpty());
    EXPECT_EQ(contents_of(program.parent_path()), whole);
    // poll gives a value once the process has ended, so an empty result means that the repair did
    // not stop it.
    EXPECT_FALSE(running.poll());
    // Ends the process and waits for it, so that it does not outlive the test and hold on to files
    // in the temporary folder.
    stand_in::request_quit(temp / "logs");
    EXPECT_TRUE(eventually([&] { return running.poll().has_value(); }));
}

TEST_F(Repair, AdmitsThatItCouldNotPlaceTheEntryProgram) {
    corrupt_file(entry_program);
    EXPECT_FALSE(check().entry_program_ok);
    {
        // On Windows a file held open like this cannot be replaced. The stream closes at the end
        // of the block, and the next repair then succeeds.
        const std::ifstream in_use(entry_program);
        EXPECT_THAT(repair().not_repaired, ElementsAre("the start program"));
    }
    EXPECT_THAT(repair().not_repaired, IsEmpty());
    EXPECT_TRUE(is_in_order(check()));
}

TEST_F(Repair, RestoresBothCopiesOfTheEntryProgramInOneGo) {
    fs::remove(entry_program);
    fs::remove(launcher_folder() / "ZorvaneRacing.exe");
    // The copy in the root is placed from the one in the launcher folder, which is gone too. The
    // version therefore has to be mended first, or a second repair would be needed.
    repair();
    EXPECT_EQ(read_text(entry_program), "the entry program of 0.3.0");
}

TEST_F(Repair, NeverReplacesTheEntryProgramWithADamagedCopy) {
    corrupt_file(launcher_folder() / "ZorvaneRacing.exe");
    fs::remove(kept_package(launcher, "0.3.0"));
    // The launcher's own copy is corrupt and no package can restore it. The entry program in the
    // root is still whole and must not be overwritten from that copy.
    repair();
    EXPECT_EQ(read_text(entry_program), "the entry program of 0.3.0");
}

TEST_F(Repair, AsksForTheDiscOnlyWhenTheStoredCopyIsDamaged) {
    EXPECT_FALSE(repair().originals_needed);
    corrupt_file(root / "data/original/quorbin.dat");
    // No source was given, so the repair can only report that it needs one. The next call brings a
    // disc and clears the request.
    EXPECT_TRUE(repair().originals_needed);
    EXPECT_FALSE(repair(write_small_disc(temp / "disc")).originals_needed);
    EXPECT_TRUE(is_in_order(check()));
}

TEST_F(Repair, RebuildsTheRecordFromThePackagesThatAreWhatTheirNamesSay) {
    // 1.10.0 is newer than 1.9.0, though comparing them as text would say the opposite. The
    // expected slots below depend on comparing by number.
    for (const char* version : {"1.10.0", "1.9.0", "2.0.0", "3.0.0"})
        add_version(installation, quick_game(version));
    // Two packages that must not be taken in: 2.0.0 is no archive, and 3.0.0 gets a file name that
    // claims 4.0.0. Game 1.0.0 comes from the starting installation.
    write_text(kept_package(game, "2.0.0"), "no archive");
    fs::rename(kept_package(game, "3.0.0"), root / "packages/game-4.0.0-windows-x86_64.zip");

    const Installation rebuilt = Installation::rebuild_from_packages({root});
    EXPECT_TRUE(rebuilt.record.complete);
    EXPECT_THAT(rebuilt.record.versions_of(game), ElementsAre("1.10.0", "1.9.0", "1.0.0"));
    EXPECT_EQ(rebuilt.record.game, (VersionSlots{"1.10.0", "1.9.0", std::nullopt}));
    EXPECT_EQ(rebuilt.record.launcher, (VersionSlots{"0.3.0", "", std::nullopt}));
    // Rebuilding gives a record in memory only. The saved one stays until save_record is called.
    EXPECT_EQ(saved_record(), installation.record);

    // Game packages alone are not enough: without a launcher package the rebuild refuses.
    fs::remove(kept_package(launcher, "0.3.0"));
    refusal(ErrorKind::needs_repair,
            "The installation is too damaged to repair on its own. Start the setup program again and choose "
            "this folder.",
            [&] { Installation::rebuild_from_packages({root}); });
}

TEST(WholeLife, FromTheSampleImageThroughDamageAndRepairToARebuiltRecord) {
    const TempFolder temp;
    const DataRules& rules = canonical_rules();
    ProgressSink sink;
    write_text(temp / "entry.exe", "program");
    // Joins the entry program and both packages into one setup.exe. The request below reads the
    // packages back from inside that file.
    write_bundle(temp / "entry.exe",
                 {write_package(temp.path(), launcher_recipe("0.3.0")),
                  write_package(temp.path(), game_recipe("1.0.0"))},
                 temp / "setup.exe");
    const fs::path root = temp / "installed";
    const InstallRequest request{inspect_destination(root, {}, 0), open_source(rules, sample_disc_image()),
                                 read_bundle_index(temp / "setup.exe"), temp / "user"};
    Installation installation = run_install(rules, request, probe_build_info, sink);
    EXPECT_TRUE(is_in_order(check_installation(rules, installation, sink)));

    // Damages each part that a check looks at: a game file, the launcher's manifest, the entry
    // program and both originals.
    corrupt_file(root / "game/1.0.0/zorvane-racing.exe");
    fs::remove(root / "launcher/0.3.0/manifest.json");
    fs::remove(root / "ZorvaneRacing.exe");
    corrupt_file(root / "data/original/Brimholt.exe");
    fs::resize_file(root / "data/original/quorbin.dat", 1 * MiB);
    const CheckReport report = check_installation(rules, installation, sink);
    EXPECT_THAT(report.versions,
                ElementsAre(DamagedVersion{launcher, "0.3.0", {"manifest.json"}, with_package},
                            DamagedVersion{game, "1.0.0", {"zorvane-racing.exe"}, with_package}));
    EXPECT_FALSE(report.entry_program_ok);
    EXPECT_EQ(report.originals, (OriginalsState{DataState::damaged, DataState::damaged}));
    // Uses the report made just above, so one repair has to deal with all of this damage, with the
    // originals from the sample image.
    const RepairResult result =
        repair_installation(rules, installation, report, request.originals, probe_build_info, sink);
    EXPECT_THAT(result.not_repaired, IsEmpty());

    // Spoils both the record and its copy, so that the kept packages are the only source left.
    for (const char* name : {"installation.json", "installation.json.bak"})
        write_text(root / name, "{");
    // Saves the rebuilt record and opens it again, so the checks below also cover what reached the
    // disk.
    Installation::rebuild_from_packages({root}).save_record();
    const Installation rebuilt = Installation::open({root});
    EXPECT_EQ(rebuilt.active_program(game), installation.active_program(game));
    EXPECT_TRUE(is_in_order(check_installation(rules, rebuilt, sink)));
}

} // namespace
} // namespace zvr::launcher
