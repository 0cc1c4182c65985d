/*
 * Runs a copy of the entry program in a folder that the test sets up, and checks which launcher it
 * starts, what it tells the player and what it leaves in the record. A test gives each version a
 * behaviour, may put one on trial, runs the program, and compares the ending, the recorded starts
 * and the slots. The slots read as the active version, the other version of the update, and how
 * often the version on trial came up without confirming itself.
 */
#include "entry/launcher_start.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/expect.h"
#include "tests/support/host.h"

namespace zvr::entry {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using launcher::Component;
using launcher::Health;
using launcher::VersionSlots;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

const std::string way_out = "\n\nYou can still play: start zorvane-racing in the folder \"game\", inside the "
                            "folder of the newest version. Running the setup program again and choosing this "
                            "folder repairs the launcher and keeps your saves.";
const Ending no_launcher = failure("The launcher could not be started." + way_out);

class EntryMode : public EntryFixture {
protected:
    /// An installation whose launcher 1.0.0 is active and confirmed.
    void install(const stand_in::Steering& steering) {
        installation =
            test::make_installation(root, {launcher_recipe("1.0.0", steering),
                                           test::game_recipe("1.0.0", test::Program::placeholder)});
        // `copy_file` fails when its target exists, so a program already in this place has to go
        // first.
        fs::remove(entry);
        fs::copy_file(built_entry, entry);
    }

    void add(const std::string& version, const stand_in::Steering& steering) {
        test::add_version(installation, launcher_recipe(version, steering));
    }

    /// Its files match their manifest, but its program is none.
    void add_unstartable(const std::string& version) {
        test::add_version(installation, test::launcher_recipe(version, test::Program::placeholder));
    }

    void put_on_trial(const std::string& version) {
        installation.select_version(Component::launcher, version);
    }

    void update_to(const std::string& version, const stand_in::Steering& steering) {
        add(version, steering);
        put_on_trial(version);
    }

    /// From now on every version behaves this way.
    void steer(const stand_in::Steering& steering) {
        test::write_text(control / stand_in::steering_file_name, stand_in::steering_text(steering));
    }

    VersionSlots slots() {
        // The entry program changes the record from its own process, so the copy in `installation`
        // is out of date after a run.
        installation.load_record();
        return installation.record.launcher;
    }

    Health health_of(const std::string& version) {
        installation.load_record();
        return installation.record.find_version(Component::launcher, version)->health;
    }

    void close_launcher() {
        stand_in::request_quit(control);
        EXPECT_TRUE(test::eventually([&] { return !platform::is_file(control / stand_in::quit_file_name); }));
    }

    const fs::path root = folder / "Racing's home";
    const fs::path entry = root / "ZorvaneRacing.exe";
    launcher::Installation installation;
};

TEST_F(EntryMode, StartsTheRecordedLauncherWithTheArgumentsAndLeavesItRunning) {
    install(launcher_that::stays_open);
    // Newer but never selected, so a start of it would show that the choice went by version number
    // and not by the record.
    add("2.0.0", launcher_that::comes_up);

    // An empty argument, and one with a quotation mark and a final backslash, are lost or changed
    // unless the command line is quoted by the Windows rules.
    platform::Process process = start(entry, {"two words", "", "Größe \"\\"});
    const auto status_file = logs / ("launcher-" + std::to_string(process.id()) + ".signal");
    EXPECT_EQ(finish(process), success);

    ASSERT_THAT(started_versions(), ElementsAre("1.0.0"));
    EXPECT_THAT(starts()[0].arguments,
                ElementsAre("two words", "", "Größe \"\\", "--ready-signal", platform::to_utf8(status_file)));
    EXPECT_EQ(platform::from_utf8(starts()[0].working_folder), root / "launcher" / "1.0.0");
    EXPECT_TRUE(platform::is_file(logs / "launcher-output.log"));
    EXPECT_EQ(slots(), (VersionSlots{"1.0.0"}));
    close_launcher();
}

TEST_F(EntryMode, WritesIntoTheTemporaryFolderWhenThereIsNoUserData) {
    install(launcher_that::comes_up);
    set_variable("APPDATA", "");
    set_variable("USERPROFILE", "");
    EXPECT_EQ(run(entry), success);
    EXPECT_TRUE(platform::is_file(temporary / "launcher-output.log"));
}

TEST_F(EntryMode, RefusesAFolderThatIsNoInstallation) {
    const Ending refusal = failure("This program belongs in a Zorvane Racing installation. Download the "
                                   "setup program to install the game.");
    platform::create_folders(root);
    fs::copy_file(built_entry, entry);
    EXPECT_EQ(run(entry), refusal);

    test::make_folder_link(root / "launcher", temporary);
    EXPECT_EQ(run(entry), refusal);
}

TEST_F(EntryMode, RollsBackALauncherOnTrialThatDoesNotComeUp) {
    install(launcher_that::comes_up);
    update_to("2.0.0", launcher_that::crashes);
    EXPECT_EQ(run(entry), success);
    EXPECT_EQ(slots(), (VersionSlots{"1.0.0", "2.0.0"}));
    EXPECT_EQ(health_of("2.0.0"), Health::failed);

    add_unstartable("3.0.0");
    put_on_trial("3.0.0");
    EXPECT_EQ(run(entry), success);
    EXPECT_EQ(slots(), (VersionSlots{"1.0.0", "3.0.0"}));
    EXPECT_EQ(health_of("3.0.0"), Health::failed);
    // The run with 3.0.0 adds only the last 1.0.0, because a program that cannot be started
    // records nothing.
    EXPECT_THAT(started_versions(), ElementsAre("2.0.0", "1.0.0", "1.0.0"));
}

TEST_F(EntryMode, RollsBackALauncherThatCameUpTwiceAndNeverConfirmedItself) {
    install(launcher_that::comes_up);
    update_to("2.0.0", launcher_that::comes_up);
    for (const std::uint32_t count : {1U, 2U}) {
        EXPECT_EQ(run(entry), success);
        EXPECT_EQ(slots(), (VersionSlots{"2.0.0", "1.0.0", count}));
    }
    // With the count at 2 the trial is over: this run starts 1.0.0 straight away and does not give
    // 2.0.0 a third try.
    EXPECT_EQ(run(entry), success);
    EXPECT_THAT(started_versions(), ElementsAre("2.0.0", "2.0.0", "1.0.0"));
    EXPECT_EQ(slots(), (VersionSlots{"1.0.0", "2.0.0"}));
    EXPECT_EQ(health_of("2.0.0"), Health::failed);
}

TEST_F(EntryMode, ALauncherThatExplainsItsFailureStaysOnTrialAndNoOtherIsTried) {
    install(launcher_that::comes_up);
    update_to("2.0.0", launcher_that::fails_with("no display is available"));
    EXPECT_EQ(run(entry), failure("no display is available" + way_out));
    EXPECT_THAT(started_versions(), ElementsAre("2.0.0"));
    // 1.0.0 would have come up, but a reason given by the launcher on trial ends the run, and the
    // count stays at 0.
    EXPECT_EQ(slots(), (VersionSlots{"2.0.0", "1.0.0", 0}));
}

TEST_F(EntryMode, StartsThatOnlyRaiseAnOpenWindowDoNotCountAgainstTheTrial) {
    install(launcher_that::comes_up);
    update_to("2.0.0", launcher_that::stays_open);
    EXPECT_EQ(run(entry), success);

    // The open launcher still holds the output file that these starts write to.
    steer({.starting = false, .ready_detail = "already open", .exit_code = 0});
    // Had these starts counted, the first would have raised the count from 1 to 2 and the second
    // would have rolled back to 1.0.0.
    for (int again = 0; again < 2; ++again)
        EXPECT_EQ(run(entry), success);
    EXPECT_THAT(started_versions(), ElementsAre("2.0.0", "2.0.0", "2.0.0"));
    EXPECT_EQ(slots(), (VersionSlots{"2.0.0", "1.0.0", 1}));
    close_launcher();
}

TEST_F(EntryMode, AnAnsweredOrRefusedOptionDoesNotCountAgainstTheTrial) {
    install(launcher_that::comes_up);
    update_to("2.0.0", launcher_that::comes_up);
    // Exit code 0 is the answered option and 2 the refused one. Nothing came up, so the run still
    // ends with the text for no launcher, but the trial goes on and 1.0.0 is not tried.
    for (const int exit_code : {0, 2}) {
        steer(launcher_that::ends_silently_with(exit_code));
        EXPECT_EQ(run(entry, {"--option"}), no_launcher);
        EXPECT_EQ(slots(), (VersionSlots{"2.0.0", "1.0.0", 0}));
    }
    EXPECT_THAT(started_versions(), ElementsAre("2.0.0", "2.0.0"));
}

TEST_F(EntryMode, AnEndThatNoOptionExplainsFailsTheTrial) {
    // Silence with exit code 0 is excused only when an option was passed, exit code 3 not even
    // then. With `starting` set, an option does not excuse exit code 0 either.
    const std::pair<std::vector<std::string>, stand_in::Steering> cases[] = {
        {{}, launcher_that::ends_silently_with(0)},
        {{"--option"}, launcher_that::ends_silently_with(3)},
        {{"--option"}, {.starting = true, .picture = false, .exit_code = 0}},
    };
    install(launcher_that::comes_up);
    add("2.0.0", launcher_that::comes_up);
    for (const auto& [arguments, steering] : cases) {
        put_on_trial("2.0.0");
        steer(steering);
        // The steering holds for 1.0.0 too, so the start after the rollback fails as well and
        // nothing comes up.
        EXPECT_EQ(run(entry, arguments), no_launcher);
        EXPECT_EQ(slots(), (VersionSlots{"1.0.0", "2.0.0"})) << stand_in::steering_text(steering);
    }
}

TEST_F(EntryMode, FallsBackToTheIntactLaunchersNotYetTriedNewestFirst) {
    install(launcher_that::crashes);
    add("0.9.0", launcher_that::comes_up);
    // Tried before 0.9.0, since versions compare by number and not as text. Its explained failure
    // does not end the search, unlike that of a version on trial.
    add("0.10.0", launcher_that::fails_with("not this one"));
    add_unstartable("0.11.0");
    add("0.12.0", launcher_that::comes_up);
    // This one would come up if it were started, so its absence from the list below shows that the
    // files are checked against the manifest first.
    test::corrupt_file(root / "launcher" / "0.12.0" / "ZorvaneRacing.exe");
    test::write_text(root / "launcher" / "0.13.0" / "manifest.json", "{");
    test::write_text(root / "launcher" / "a file", "");
    update_to("2.0.0", launcher_that::crashes);

    EXPECT_EQ(run(entry), success);
    EXPECT_THAT(started_versions(), ElementsAre("2.0.0", "1.0.0", "0.10.0", "0.9.0"));
    // The launcher that came up, 0.9.0, is not made active: the record shows only the rollback
    // from 2.0.0 to 1.0.0.
    EXPECT_EQ(slots(), (VersionSlots{"1.0.0", "2.0.0"}));
}

TEST_F(EntryMode, TheLastTextKeepsItsHintWhenAFallbackCannotBeStarted) {
    install(launcher_that::crashes);
    add_unstartable("0.9.0");
    const Ending ending = run(entry);
    EXPECT_EQ(ending.exit_code, 1U);
    EXPECT_THAT(ending.output, HasSubstr("could not start"));
    EXPECT_THAT(ending.output, EndsWith(way_out + "\n"));
    EXPECT_EQ(health_of("1.0.0"), Health::good);
}

TEST_F(EntryMode, NeedsNoRecord) {
    install(launcher_that::comes_up);
    // With the record and its backup gone, the launcher is found through its folder and manifest.
    fs::remove(root / "installation.json");
    fs::remove(root / "installation.json.bak");
    EXPECT_EQ(run(entry), success);
    EXPECT_THAT(started_versions(), ElementsAre("1.0.0"));

    fs::remove(root / "launcher" / "1.0.0" / "manifest.json");
    EXPECT_EQ(run(entry), failure("The installation record is damaged. Repair can rebuild it." + way_out));
}

TEST_F(EntryMode, AFailureTextCutInsideACharacterReachesTheMessageBox) {
    // With the ö, which takes two bytes in UTF-8, the text has 2001 bytes. It is cut at 2000,
    // which leaves the 1999 letters and the first byte of the ö, 0xC3.
    const std::string longest_whole_text(1999, 'x');
    install(launcher_that::fails_with(longest_whole_text + "ö"));
    set_variable("ZVR_NO_DIALOG", "");

    platform::Process process = start(entry);
    // These words end the hint, so once they are in the file the text is written and only the
    // message box can hold the program.
    ASSERT_TRUE(test::eventually([&] { return test::read_text(output).contains("keeps your saves"); }));
    EXPECT_FALSE(process.wait(2s)) << "nothing waited for the player";
    // The exit code compared below comes from this stop, since the program does not get to end by
    // itself.
    process.stop();
    EXPECT_EQ(finish(process), failure(longest_whole_text + "\xc3" + way_out));
}

TEST_F(EntryMode, ALauncherThatStaysSilentIsStoppedAtTheLimit) {
    install({.starting = false, .picture = false});
    const fs::path program = installation.active_program(Component::launcher);
    std::string message = "of an earlier start";
    EXPECT_EQ(start_launcher_and_wait(program, {}, logs, message, WaitMode::until_ready, 500ms),
              StartResult::not_ready);
    EXPECT_EQ(message, "");
    EXPECT_THAT(test::names_in(logs), ElementsAre("launcher-output.log"));
    // Windows does not delete the file of a running program, so the removal succeeds only after
    // the launcher has ended.
    EXPECT_TRUE(test::eventually([&] { return platform::remove_quietly(program); })) << "it still runs";
}

} // namespace
} // namespace zvr::entry
