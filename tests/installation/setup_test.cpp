/*
 * Runs the complete setup into a temporary folder, both as a first installation and over one that
 * is unfinished, damaged, older or in use. A test shapes the request, calls run, and looks at the
 * returned record and the files. The folder keeps its state between runs, so a second call within
 * a test continues, repairs or updates what the first one left. The probe notes which programs
 * were tried, and that shows which versions were really installed again and which were left alone.
 */
#include "installation/save_backups.h"
#include "installation/setup.h"
#include "tests/installation/helpers.h"
#include "tests/support/discs.h"

#include <fstream>
#include <stop_token>
#include <thread>
#include <utility>

namespace zvr::launcher {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

class SetupRun : public testing::Test {
protected:
    SetupRun() {
        request.destination.folder = root;
        request.originals = write_small_disc(temp / "disc");
        request.user_data = temp / "user";
        carry({quick_launcher("0.3.0"), quick_game("1.0.0")});
    }

    // Replaces the packages in the request, so the next run sees just these recipes. Versions
    // installed by earlier runs stay where they are.
    void carry(const std::vector<PackageRecipe>& recipes) {
        request.packages.clear();
        for (const PackageRecipe& recipe : recipes)
            request.packages.push_back({write_package(temp / "bundle", recipe)});
    }

    /// The saved record afterwards.
    InstallationRecord run() {
        // Cleared for each run, so the list tells what the latest run tried.
        probed.clear();
        const auto probe = [&](const fs::path& program) {
            // Programs are known by their text, such as "the program of game 1.0.0". The text is
            // noted before the failure is thrown, so a program that fails is listed too.
            probed.push_back(read_text(program));
            if (probed.back() == program_that_fails) throw_wont_run("told to");
            return answer_from_manifest(program);
        };
        const Installation installation = run_install(rules, request, probe, sink);
        // What setup returns must also be what it saved.
        EXPECT_EQ(Installation::open({root}).record, installation.record);
        return installation.record;
    }

    TempFolder temp;
    fs::path root = temp / "Programs/Zorvane Racing";
    fs::path saves = temp / "user/Brimholt.ini";
    DataRules rules = small_rules();
    InstallRequest request;
    ProgressSink sink;
    std::vector<std::string> probed;
    std::string program_that_fails;
};

TEST_F(SetupRun, MakesACompleteInstallationWithTheNewestVersionsOnTrial) {
    // Neither sorted nor grouped, so the choice of 1.2.0 cannot come from its place in the list.
    carry({quick_game("1.0.0"), quick_game("1.2.0"), quick_launcher("0.3.0"), quick_game("1.1.0")});
    const InstallationRecord record = run();

    EXPECT_TRUE(record.complete);
    // A trial of 0 means that the version is on trial with no start counted yet. Nothing was
    // installed before, so there is no previous version.
    EXPECT_EQ(record.game, (VersionSlots{"1.2.0", "", 0}));
    EXPECT_EQ(record.launcher, (VersionSlots{"0.3.0", "", 0}));
    EXPECT_THAT(names_in(root),
                ElementsAre("ZorvaneRacing.exe", "data", "game", "installation.json", "installation.json.bak",
                            "launcher", "locks", "packages", "staging"));
    EXPECT_EQ(read_text(root / "ZorvaneRacing.exe"), "the entry program of 0.3.0");
    EXPECT_THAT(names_in(root / "staging"), IsEmpty());
}

TEST_F(SetupRun, GoesOnWhereItStoppedAndNeedsNoDiscForThat) {
    // The launcher passes its probe and the game does not, so setup stops with one version
    // installed.
    program_that_fails = "the program of game 1.0.0";
    EXPECT_THROW(run(), LauncherError);
    const InstallationRecord stopped = Installation::open({root}).record;
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(read_text(root / "staging/setup"), "1\n");

    program_that_fails.clear();
    request.originals.reset();
    // A work folder left by an earlier run. The finished setup must have cleared it from staging.
    write_text(root / "staging/work-0123456789abcdef/quorbin.dat", "left by a crash");
    const InstallationRecord finished = run();
    EXPECT_TRUE(finished.complete);
    // The same id shows that the second run went on with the existing record and did not begin a
    // new one.
    EXPECT_EQ(finished.id, stopped.id);
    // The launcher was finished in the first run, so only the game is tried again.
    EXPECT_THAT(probed, ElementsAre("the program of game 1.0.0"));
    EXPECT_THAT(names_in(root / "staging"), IsEmpty());
}

TEST_F(SetupRun, InstallsAgainExactlyTheVersionThatIsNotWhole) {
    run();
    const auto whole = contents_of(root);
    const fs::path package = root / "packages/game-1.0.0-windows-x86_64.zip";
    // Each damage touches game 1.0.0 alone, in its folder or its kept package. The run after it
    // must try just that program and bring the root back to its earlier contents.
    const std::function<void()> damages[] = {
        [&] { corrupt_file(root / "game/1.0.0/assets/track.txt"); },
        [&] { platform::remove_quietly(root / "game/1.0.0/manifest.json"); },
        [&] {
            // A well-formed manifest, but the launcher's, so checking that it parses is not
            // enough.
            write_text(root / "game/1.0.0/manifest.json", read_text(root / "launcher/0.3.0/manifest.json"));
        },
        [&] { platform::remove_quietly(package); },
        [&] { corrupt_file(package); },
    };
    for (const auto& damage : damages) {
        damage();
        run();
        EXPECT_THAT(probed, ElementsAre("the program of game 1.0.0"));
        EXPECT_EQ(contents_of(root), whole);
    }

    PackageRecipe rebuilt = quick_game("1.0.0");
    // The version is the same but the build differs. The carried package must replace the
    // installed one, although nothing is damaged.
    rebuilt.revision = "ba9876543210";
    carry({rebuilt});
    EXPECT_EQ(run().find_version(Component::game, "1.0.0")->revision, rebuilt.revision);
}

TEST_F(SetupRun, ChecksAnInstalledVersionInAStepOfItsOwnThatACancelEnds) {
    // Large enough that its check lasts long beside a busy machine's pauses, so the watcher below sees it.
    PackageRecipe game = quick_game("1.0.0");
    game.files["assets/large.bin"] = std::string(64 * MiB, '\0');
    carry({quick_launcher("0.3.0"), game});
    const InstalledVersion entry = *run().find_version(Component::game, "1.0.0");
    const std::string text = "Checking game 1.0.0";
    // The check reads both the installed files and the kept package, so its total is the sum of
    // the two sizes.
    const std::uint64_t total = entry.installed_size + entry.size;

    Progress furthest;
    {
        // As the progress page sees it, while the setup runs.
        const std::jthread watcher([&](const std::stop_token& stop) {
            while (!stop.stop_requested())
                if (Progress now = sink.snapshot(); now.text == text && now.done >= furthest.done)
                    furthest = std::move(now);
        });
        run();
    }
    // The watcher was stopped and joined at the end of the block above, so furthest is no longer
    // being written.
    EXPECT_EQ(furthest.text, text);
    EXPECT_EQ(furthest.total, total);
    // The watcher only takes samples and may miss the last one, so done need not reach the total.
    EXPECT_LE(furthest.done, furthest.total);

    // Asked for while game 1.1.0 is installed, which no cancel stops; the check of 1.0.0 after it ends.
    ProgressSink cancelled;
    const auto cancel_while_installing = [&](const fs::path& program) {
        cancelled.request_cancel();
        return answer_from_manifest(program);
    };
    // Game 1.1.0 comes first, so its probe asks for the cancel before the check of 1.0.0 begins.
    carry({quick_game("1.1.0"), game});
    EXPECT_THROW(run_install(rules, request, cancel_while_installing, cancelled), Cancelled);
    const Progress progress = cancelled.snapshot();
    EXPECT_EQ(progress.text, text);
    EXPECT_EQ(progress.total, total);
    EXPECT_TRUE(progress.cancellable);
    // The new version was installed but not selected, as the switch comes after the checks.
    EXPECT_EQ(Installation::open({root}).record.game.active, "1.0.0");
}

TEST_F(SetupRun, RebuildsARecordThatCannotBeReadAndStillBacksUpTheSaves) {
    const std::string old_id = run().id;
    // With both files spoiled, the versions can only come from the kept packages.
    for (const char* name : {"installation.json", "installation.json.bak"})
        write_text(root / name, "{");
    write_text(saves, "my drivers");
    carry({quick_launcher("0.3.0"), quick_game("1.1.0")});
    const InstallationRecord record = run();
    EXPECT_NE(record.id, old_id);
    // Game 1.0.0 was found again from its package and made active before the update, which is how
    // it becomes the previous version.
    EXPECT_EQ(record.game, (VersionSlots{"1.1.0", "1.0.0", 0}));
    EXPECT_EQ(list_backups(saves).size(), 1U);
}

TEST_F(SetupRun, ANewerOneBacksUpTheSavesAndKeepsTheOldVersionsToFallBackTo) {
    run();
    write_text(saves, "my drivers");
    // Game 0.9.0 is older than the active 1.0.0, so the game does not switch and no backup of the
    // saves is due.
    carry({quick_launcher("0.4.0"), quick_game("0.9.0")});
    EXPECT_EQ(run().game.active, "1.0.0");
    EXPECT_THAT(list_backups(saves), IsEmpty());

    carry({quick_game("1.1.0")});
    const InstallationRecord record = run();
    EXPECT_EQ(record.game, (VersionSlots{"1.1.0", "1.0.0", 0}));
    // This run carried no launcher, so the slots from the run before remain.
    EXPECT_EQ(record.launcher, (VersionSlots{"0.4.0", "0.3.0", 0}));
    EXPECT_EQ(read_text(root / "ZorvaneRacing.exe"), "the entry program of 0.4.0");
    const auto backups = list_backups(saves);
    ASSERT_EQ(backups.size(), 1U);
    // The backup names the game that was active before the switch, not the new one.
    EXPECT_EQ(backups[0].version, "1.0.0");
    EXPECT_EQ(read_text(backups[0].folder / "Brimholt.ini"), "my drivers");
}

TEST_F(SetupRun, ANewerOneDropsAPendingGameOnlyOnceItHasOvertakenIt) {
    run();
    Installation installation = Installation::open({root});
    add_version(installation, quick_game("1.2.0"));
    installation.record.pending_game = "1.2.0";
    installation.save_record();

    carry({quick_game("1.1.0")});
    // 1.1.0 is lower than the pending 1.2.0, which therefore stays. The 1.3.0 below passes it and
    // clears the entry.
    EXPECT_EQ(run().pending_game, "1.2.0");
    carry({quick_game("1.3.0")});
    EXPECT_EQ(run().pending_game, "");
}

TEST_F(SetupRun, ANewerOneDoesNotSwitchUnderARunningGameOrWithoutItsBackup) {
    run();
    write_text(saves, "my drivers");
    carry({quick_game("1.1.0")});
    {
        // Holds the game's lock until the end of the block, as a running game would. The refusal
        // has to come before the backup is made.
        const auto running_game = lock_game({root});
        refusal(ErrorKind::busy, "Close the game, then run the setup again.", [&] { run(); });
        EXPECT_THAT(list_backups(saves), IsEmpty());
    }
    // A plain file where the backups folder belongs makes the backup fail, and without a backup
    // the active game must not change.
    write_text(temp / "user/backups", "a file in the way");
    EXPECT_THROW(run(), fs::filesystem_error);
    EXPECT_EQ(Installation::open({root}).record.game.active, "1.0.0");

    // A game that starts once the saves are backed up.
    fs::remove(temp / "user/backups");
    // Declared outside the callback so that the lock is still held when setup goes on to the
    // switch.
    std::optional<platform::FileLock> game_started_meanwhile;
    request.before_game_switch = [&] { game_started_meanwhile = lock_game({root}); };
    refusal(ErrorKind::busy, "Close the game, then run the setup again.", [&] { run(); });
    ASSERT_TRUE(game_started_meanwhile);
    // The backup was made before the lock was found taken, so it exists although the switch was
    // refused.
    EXPECT_THAT(list_backups(saves), testing::SizeIs(1));
    EXPECT_EQ(Installation::open({root}).record.game.active, "1.0.0");
}

TEST_F(SetupRun, AnEntryProgramInUseWillDoButNoneAtAllWillNot) {
    // Uses the check of the data as a moment between installing the launcher and placing its entry
    // program. The copy to be placed is corrupt by then and the root has none yet, so setup must
    // fail.
    rules.open_check = [&](const auto&, const auto&) {
        corrupt_file(root / "launcher/0.3.0/ZorvaneRacing.exe");
    };
    refusal(ErrorKind::not_placed, "The program could not be placed in the chosen folder.", [&] { run(); });

    rules.open_check = {};
    write_text(root / "ZorvaneRacing.exe", "an older one");
    // Held open, the older program cannot be replaced on Windows. Setup accepts that, because
    // there is at least a program to start.
    const std::ifstream in_use(root / "ZorvaneRacing.exe");
    EXPECT_TRUE(run().complete);
    EXPECT_EQ(read_text(root / "ZorvaneRacing.exe"), "an older one");
}

TEST_F(SetupRun, InstallsNothingWithADamagedPackageOrWithoutTheDisc) {
    // The game program from the disc is no archive, so one bad package among good ones stops the
    // whole run.
    request.packages.push_back({request.originals->program.path});
    package_fault([&] { run(); });

    request.packages.pop_back();
    request.originals.reset();
    refusal(
        ErrorKind::source_missing,
        "The installed copy of your Brimholt files is damaged. Insert the disc, or show where the files are.",
        [&] { run(); });
    // Both attempts left only the folders for locks and work. The destination must still be
    // accepted for another try.
    EXPECT_THAT(names_in(root), ElementsAre("locks", "staging"));
    EXPECT_EQ(inspect_destination(root, {}, 0).folder, root);
}

TEST_F(SetupRun, IsNotCompleteUntilTheGameCanOpenItsData) {
    // Setup calls this with the new installation's paths and the user folder. A throw here must
    // keep the record from being marked complete.
    rules.open_check = [&](const app::InstallationPaths& paths, const fs::path& user_data) {
        EXPECT_EQ(paths.root, root);
        EXPECT_EQ(user_data, request.user_data);
        throw std::runtime_error("cannot open");
    };
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_FALSE(Installation::open({root}).record.complete);
}

TEST_F(SetupRun, LeavesTheWorkOfAnotherWindowAlone) {
    run();
    const Installation other_window = Installation::open({root});
    // Stands for a second window in the middle of a change: it holds the lock and has a work
    // folder in use. Setup clears leftover work folders, so it must give up as busy before it gets
    // that far.
    const auto lock = other_window.lock_for_change();
    const fs::path work = other_window.new_work_folder();
    EXPECT_EQ(thrown_by<LauncherError>([&] { run(); }).kind, ErrorKind::busy);
    EXPECT_TRUE(platform::is_folder(work));
}

TEST_F(SetupRun, CancelledAtOnceWritesNothing) {
    // Asked for before the run begins, so not even the root folder may be created.
    sink.request_cancel();
    EXPECT_THROW(run(), Cancelled);
    EXPECT_FALSE(platform::path_exists(root));
}

} // namespace
} // namespace zvr::launcher
