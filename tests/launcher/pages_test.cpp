/*
 * Drives the launcher's pages as a player would and checks what they show, what they save and
 * where they lead. A test prepares files on disk, opens the launcher, then clicks, types or
 * presses keys by the text of a widget and reads the texts of the frame drawn afterwards. Some
 * states, such as an offered update or a message, are put straight into the model and need a
 * refresh before they show. What must last is read back from disk. The fixture aliases below only
 * group the tests by page.
 */
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/text.h"
#include "launcher/configuration.h"
#include "tests/launcher/pages_fixture.h"
#include "tests/support/discs.h"

#include <SDL3/SDL_clipboard.h>

#include <tuple>

namespace zvr::launcher::ui {
namespace {

using test::Program;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using PlayPage = PagesTest;
using Banner = PagesTest;
using ProgressPage = PagesTest;
using PicturePage = PagesTest;
using VersionsPage = PagesTest;
using SettingsPage = PagesTest;
using Keyboard = PagesTest;

TEST_F(PlayPage, EnterStartsTheGameAndCancelStopsIt) {
    install(Program::stand_in);
    // The game shows no picture, so the launcher stays on the starting page until the test
    // cancels.
    steer_game({.picture = false});
    open();
    EXPECT_THAT(screen.texts("fact"),
                ElementsAre("Version: 1.0.0", "Picture: Window, standard size",
                            "Game data: Your copy is in place", "Updates: This build has no update service"));
    // No click comes first: PLAY has the focus as soon as the page opens.
    screen.press(ImGuiKey_Enter);
    EXPECT_EQ(screen.page, "starting");
    screen.click("Cancel");
    EXPECT_EQ(screen.page, "play");
    EXPECT_TRUE(screen.shows("The start was cancelled."));
}

// Wine hands over a move, a press and a release at once when the window has been slow to draw.
TEST_F(PlayPage, TakesAClickOnPlayAsSoonAsTheWindowShowsIt) {
    install(Program::stand_in);
    steer_game({.picture = false});
    open_undrawn();
    // Stops at the first frame that has the button. Further frames would let the page settle and
    // hide a click that gets lost.
    screen.frame_until_shown("PLAY");
    // Queued together, the move, press and release reach the page in one frame, before it has seen
    // the pointer over the button.
    screen.queue_click(screen.find("PLAY", "button"));
    screen.refresh();
    EXPECT_EQ(screen.page, "starting");
}

TEST_F(PlayPage, LeadsThroughTheRepairOfALostCopy) {
    // Only the copied game data goes. The record stays, so the launcher finds an installation that
    // needs repair rather than none.
    platform::remove_tree(install().paths.originals());
    test::write_small_disc(disc);
    open();
    EXPECT_EQ(screen.page, "play-damaged");
    EXPECT_TRUE(screen.shows("Game data: Needs repair"));

    screen.click("Repair now");
    wait_for("Choose disc or folder...");
    // The repair cannot go on without the disc, so the banner now asks for it and the earlier
    // button must be gone.
    EXPECT_FALSE(screen.shows("Repair now"));
    screen.enter("##path", platform::to_utf8(disc));
    wait_for("Game data: Your copy is in place");
    EXPECT_EQ(screen.page, "play");
}

TEST_F(PlayPage, ReachesTheRepairOfAnInstallationWithoutItsRecord) {
    const auto launcher_folder = install().version_folder(Component::launcher, this_launcher);
    // The backup has to go too, or the launcher could recover the record from it.
    for (const char* record : {"installation.json", "installation.json.bak"})
        ASSERT_TRUE(platform::remove_quietly(root / record));
    // Without a record, the installation is found from the folder that the launcher itself runs
    // in.
    config.installation_folder = own_installation(launcher_folder);
    open();
    EXPECT_EQ(screen.page, "play-damaged");
    screen.click("Repair now");
    // The version can be shown only after the repair has rebuilt the record from what is
    // installed.
    wait_for("Version: 1.0.0");
    EXPECT_EQ(screen.page, "play");
}

TEST_F(PlayPage, OffersAnUpdateUntilLater) {
    install();
    open();
    offer_game_versions({"1.1.0"});
    // The button adds up both downloads: 5 MB for the game and 7 MB for the launcher make 12 MB.
    model->plan.launcher = Release{.component = Component::launcher, .version = "0.4.0", .size = 7 * MiB};
    screen.refresh();
    EXPECT_TRUE(screen.shows("Update now (12 MB)"));
    EXPECT_TRUE(screen.shows("Updates: Version 1.1.0 is available"));

    // With the game out of the plan, the fact line must name the launcher's update instead.
    model->plan.game.reset();
    screen.click("Later");
    EXPECT_THAT(screen.texts("button"), ElementsAre("PLAY"));
    EXPECT_TRUE(screen.shows("Updates: Launcher 0.4.0 is available"));
    // Later quiets the offer on the play page only. The versions page still has it, without a
    // Later button.
    screen.click("VERSIONS");
    EXPECT_TRUE(screen.shows("Update now"));
    EXPECT_FALSE(screen.shows("Later"));
}

TEST_F(Banner, OffersTheButtonsOfItsAction) {
    using enum MessageAction;
    // The buttons are compared in full and in order, with the page's own PLAY in front.
    // choose_folder adds none on this page, and reset_picture also offers another try.
    const std::pair<MessageAction, std::vector<std::string>> cases[] = {
        {none, {"PLAY", "Dismiss"}},
        {choose_folder, {"PLAY", "Dismiss"}},
        {try_again, {"PLAY", "Try again", "Dismiss"}},
        {repair, {"PLAY", "Repair now", "Dismiss"}},
        {reset_picture, {"PLAY", "Reset picture settings", "Try again", "Dismiss"}},
        {choose_originals,
         {"PLAY", "Choose disc or folder...", "Choose ISO image...", "Look for the disc again", "Dismiss"}},
        {show_backups, {"PLAY", "Show backups", "Dismiss"}},
    };
    install();
    open();
    for (const auto& [action, buttons] : cases) {
        model->set_message(MessageSeverity::error, "Something happened.", action);
        screen.refresh();
        EXPECT_THAT(screen.texts("button"), ElementsAreArray(buttons));
    }
    screen.click("Show backups");
    // Following the banner's button leads to another page but leaves the message up until it is
    // dismissed.
    EXPECT_EQ(screen.page, "saves");
    screen.click("Dismiss");
    EXPECT_FALSE(model->message);
}

TEST_F(Banner, IsInTheNextFrameThatTheScreenReads) {
    install();
    open();
    model->set_message(MessageSeverity::error, "Something happened.", MessageAction::none);
    // A single frame, not a refresh, so a banner that needed a second frame to appear would fail
    // here.
    screen.frame();
    EXPECT_TRUE(screen.shows("Something happened."));
    EXPECT_TRUE(screen.shows("Dismiss"));
}

TEST_F(Banner, SurvivesAButtonThatTakesAwayWhatThePageShows) {
    install();
    open();
    for (const char* tab : {"PICTURE", "VERSIONS", "REPAIR", "SETTINGS", "PLAY"}) {
        // The previous round closed the installation, so it has to be found again before the next
        // page can be opened.
        model->find_installation_again();
        screen.refresh();
        screen.click(tab);
        // The action closes the installation while the page is being drawn. The rest of that frame
        // must not use what has just gone.
        model->set_message(MessageSeverity::error, "It failed.", MessageAction::try_again,
                           [this] { model->close_installation(); });
        screen.refresh();
        screen.click("Try again");
        EXPECT_TRUE(screen.shows("NOT INSTALLED YET")) << tab;
    }
}

TEST_F(Banner, ShowsAFailureOnThePageWhereItHappened) {
    install();
    open();
    // Neither the launcher's own folder nor the picture settings can be written any more.
    ASSERT_TRUE(platform::remove_tree(root / "launcher"));
    // A file now stands where the launcher's folder was, so the folder with the licenses cannot be
    // opened.
    test::write_text(root / "launcher", "");
    // A folder under the name of the settings file makes every attempt to write that file fail.
    platform::create_folders(app::display_settings_path(user_data));
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"SETTINGS", "Licenses", "No file manager could be opened."},
        {"PICTURE", "Smooth", "A file could not be read or written. Check the disk, then try again."},
    };
    for (const auto& [tab, button, failure] : cases) {
        screen.click(tab);
        screen.click(button);
        EXPECT_EQ(screen.page, ascii_lower(tab));
        EXPECT_TRUE(screen.shows(failure)) << tab;
    }
}

TEST_F(ProgressPage, LocksTheRailAndCancelsOnlyAtASafePoint) {
    install();
    open();
    Gate second_gate;
    // The two gates hold the worker inside each step, so the page can be checked at leisure before
    // and after cancelling becomes possible.
    const auto work = [&](ProgressSink& sink) {
        sink.step("Switching", 0, Cancellable::no);
        gate.wait_here();
        sink.step("Copying", 100 * MiB, Cancellable::yes);
        sink.advance(5 * MiB);
        second_gate.wait_here();
        sink.check_cancelled();
    };
    model->begin(Work::update, work, [] {});
    wait_for("Switching");
    // The rail is locked during work, so this click must lead nowhere.
    screen.click("SAVES");
    EXPECT_EQ(screen.page, "updating");
    EXPECT_FALSE(screen.find("Cancel").enabled);
    EXPECT_TRUE(screen.shows("This step is short and finishes on its own."));

    gate.open();
    wait_for("5.0 MB of 100 MB");
    // Makes sure the worker is waiting before its check, so the cancel request is in place when
    // the gate opens.
    ASSERT_TRUE(second_gate.reached());
    screen.click("Cancel");
    // The button changes its text and is disabled, so the request cannot be made twice. The worker
    // stops only when it next calls check_cancelled.
    EXPECT_FALSE(screen.find("Stopping at a safe point...").enabled);
    second_gate.open();
    wait_for("Cancelled. Everything is as it was before.");
    EXPECT_EQ(screen.page, "play");
}

TEST_F(PicturePage, SavesEachChoiceAndGoesBackToTheStandard) {
    // Loads the file anew at each call, so the test sees what was saved and not what the model
    // holds.
    const auto saved = [this] {
        return app::load_display_settings(app::display_settings_path(user_data)).settings;
    };
    install();
    open();
    screen.click("PICTURE");
    EXPECT_THAT(screen.texts("choice-on"),
                ElementsAre("In a window", "Standard", "As large as possible", "Sharp"));
    // 1280 x 960 is the first size on offer that is larger than the 1024 x 768 monitor in both
    // directions.
    EXPECT_TRUE(
        screen.shows("Sizes from 1280 x 960 do not fit on this monitor, which has room for 1024 x 768."));

    for (const char* segment : {"800 x 600", "Whole steps only", "Smooth"})
        screen.click(segment);
    EXPECT_EQ(
        saved(),
        (app::DisplaySettings{
            .width = 800, .height = 600, .scaling = app::Scaling::integer, .filter = app::Filter::linear}));
    // In an 800 x 600 window only one whole step of 640 x 480 fits, so the picture is smaller than
    // the window.
    EXPECT_TRUE(screen.shows("Picture 640 x 480 on a 1024 x 768 monitor."));

    screen.click("On the whole monitor");
    EXPECT_EQ(saved().mode, app::DisplayMode::borderless);
    // A picture on the whole monitor has no window size to choose.
    EXPECT_FALSE(screen.shows("800 x 600"));
    screen.click("Use the standard picture");
    EXPECT_EQ(saved(), app::DisplaySettings());
}

TEST_F(PicturePage, TakesAChoiceClickedAsSoonAsTheWindowShowsIt) {
    install();
    open();
    // Neither click is followed by frames that let the page settle: the tab is clicked, and the
    // size is clicked in the first frame that has it.
    screen.queue_click(screen.find("PICTURE"));
    screen.frame_until_shown("960 x 720");
    screen.queue_click(screen.find("960 x 720"));
    screen.refresh();
    EXPECT_EQ(screen.find("960 x 720").kind, "choice-on");
}

TEST_F(PicturePage, KeepsAMonitorAndASizeThatAreNotToBeHad) {
    install();
    open();
    // A monitor that is gone and a size that is too large, as they could remain from another desk.
    model->display_settings = {.monitor = "Attic", .width = 1600, .height = 1200};
    screen.click("PICTURE");
    EXPECT_TRUE(
        screen.shows("\"Attic\" is not connected. The picture goes to another monitor until it is back."));
    // The page marks the monitor that will really be used, although the setting still names the
    // other.
    EXPECT_THAT(screen.texts("choice-on"), Contains(EndsWith(" (1024 x 768), main")));
    EXPECT_EQ(screen.find("1600 x 1200 (too large)").kind, "choice-on");
    // The 1600 x 1200 that was asked for is cut down to what the monitor can show.
    EXPECT_TRUE(screen.shows("Picture 1024 x 768 on a 1024 x 768 monitor."));
    // Drawing the page must not overwrite the choice, or it would be lost when the monitor comes
    // back.
    EXPECT_EQ(model->display_settings.monitor, "Attic");
}

TEST_F(VersionsPage, MergesInstalledAndOfferedVersionsNewestFirst) {
    Installation installation = install();
    test::add_version(installation, test::game_recipe("1.10.0", Program::placeholder));
    installation.select_version(Component::game, "1.10.0");
    open();
    // 1.10.0 is both installed and offered and must appear once, as the selected version.
    offer_game_versions({"1.11.0", "1.10.0", "1.9.0"});
    // The last release is 1.9.0, so that is the one whose button is disabled below.
    model->update_check->releases.back().revoked = "It eats saves.";
    screen.click("VERSIONS");
    // The order goes by number: as text, 1.9.0 would come before 1.11.0. The first line describes
    // the planned update, and the last three describe the selected version.
    EXPECT_THAT(screen.texts("fact"),
                ElementsAre("Game: 1.11.0, 2026-05-01, 5.0 MB", "1.11.0: download, 5.0 MB",
                            "1.10.0: selected", "1.9.0: download, 5.0 MB", "1.0.0: used before", "Rules: 1",
                            "Protocol: 1", "Arithmetic: fixed"));
    EXPECT_TRUE(screen.find("Download and use 1.11.0").enabled);
    EXPECT_FALSE(screen.find("Download and use 1.9.0").enabled);
    EXPECT_TRUE(screen.shows("Withdrawn: It eats saves."));

    // Once the answer of the update check has expired, nothing may be downloaded on the strength
    // of it, not even 1.11.0.
    model->update_check->expired = true;
    screen.click("Copy for a friend");
    EXPECT_FALSE(screen.find("Download and use 1.11.0").enabled);
    // SDL hands over a copy that the caller has to release with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> copied(SDL_GetClipboardText(), SDL_free);
    EXPECT_STREQ(
        copied.get(),
        "Zorvane Racing 1.10.0 (0123456789ab, windows-x86_64), rules 1, protocol 1, arithmetic fixed");
}

TEST_F(VersionsPage, SwitchesAtOnceButRemovesOnlyAtTheSecondPress) {
    Installation installation = install();
    test::add_version(installation, test::game_recipe("1.1.0", Program::placeholder));
    open();
    screen.click("VERSIONS");
    EXPECT_FALSE(screen.shows("Check for updates"));
    screen.click("Use 1.1.0");
    wait_for("1.1.0: selected");

    screen.click("Remove 1.0.0");
    // Opening the page again takes back the first press, so the next press on Remove must ask once
    // more.
    screen.click("VERSIONS");
    EXPECT_FALSE(screen.shows("Really remove 1.0.0"));
    screen.click("Remove 1.0.0");
    // After one press the record on disk is still untouched.
    EXPECT_TRUE(record_on_disk().find_version(Component::game, "1.0.0"));
    screen.click("Really remove 1.0.0");
    EXPECT_FALSE(record_on_disk().find_version(Component::game, "1.0.0"));
    EXPECT_FALSE(screen.shows("Use 1.0.0"));
}

class SavesPage : public PagesTest {
protected:
    // A new backup carries the time of the clock, so its record is rewritten to hold a time that
    // the test can expect. The saves then get other content, which makes a restore visible.
    void open_with_backup_taken(const std::string& taken) {
        install();
        back_up("old drivers", "0.9.0");
        const BackupEntry backup = list_backups(saves).at(0);
        std::string record = test::read_text(backup.folder / "backup.json");
        test::write_text(backup.folder / "backup.json",
                         record.replace(record.find(backup.taken), backup.taken.size(), taken));
        test::write_text(saves, "new drivers");
        open();
        screen.click("SAVES");
    }
};

TEST_F(SavesPage, RestoresOnlyAtTheSecondPress) {
    open_with_backup_taken("2024-05-01T12:34:56Z");
    EXPECT_THAT(screen.texts("fact"), ElementsAre("2024-05-01: 12:34:56 UTC, from version 0.9.0"));
    screen.click("Restore backup 1");
    // Declining takes back the first press, so the second click on Restore only asks again and the
    // saves stay as they are.
    screen.click("Keep current");
    screen.click("Restore backup 1");
    EXPECT_EQ(test::read_text(saves), "new drivers");
    screen.click("Replace current saves");
    EXPECT_EQ(test::read_text(saves), "old drivers");
    // The saves that were replaced were backed up first, so there are now two entries.
    EXPECT_TRUE(screen.shows("Restore backup 2")) << "the replaced saves are listed at once";
}

TEST_F(SavesPage, ShowsAShortTimeAsItIs) {
    // The text is shorter than a date and a time, so it must be shown whole and not cut at fixed
    // places.
    open_with_backup_taken("Tuesday");
    EXPECT_THAT(screen.texts("fact"), ElementsAre("Tuesday: from version 0.9.0"));
}

TEST_F(SettingsPage, ShowsTheNearestTextSizeAndSavesEachChange) {
    install();
    open();
    screen.click("SETTINGS");
    // 112 is nearer to 100 and 113 is nearer to 125, as the middle is 112.5. Values outside the
    // range go to the smallest or the largest step.
    for (const auto& [percent, shown] : {std::pair{0, "100%"}, {112, "100%"}, {113, "125%"}, {900, "200%"}}) {
        model->settings.text_scale = percent;
        screen.refresh();
        EXPECT_THAT(screen.texts("choice-on"), ElementsAre(shown));
    }
    EXPECT_FALSE(screen.shows("Look for updates when this window opens"));

    // The first three are switched on. The last one is on from the start, so this click switches
    // it off and keep_open is saved as false.
    for (const char* widget : {"175%", "High contrast", "Reduce motion", "Come back here after the game"})
        screen.click(widget);
    EXPECT_EQ(read_settings(user_data),
              (LauncherSettings{
                  .text_scale = 175, .high_contrast = true, .reduced_motion = true, .keep_open = false}));
}

TEST_F(Keyboard, CrossesBetweenRailAndContentOnEveryPage) {
    install();
    open();
    EXPECT_EQ(screen.focused().kind, "button");
    const std::vector<std::string> tabs = screen.texts("tab");
    ASSERT_EQ(tabs.size(), 6);
    for (const std::string& tab : tabs) {
        // The number of presses is limited, so focus that gets stuck fails the assertion below
        // instead of looping for good.
        for (int presses = 0; presses < 6 && screen.focused().kind != "tab"; ++presses)
            screen.press(ImGuiKey_LeftArrow);
        ASSERT_EQ(screen.focused().kind, "tab");
        // The focus may enter the rail at any tab, so each press goes up or down according to
        // where the wanted tab lies.
        for (int presses = 0; presses < 6 && screen.focused().text != tab; ++presses)
            screen.press(screen.focused().min.y < screen.find(tab).min.y ? ImGuiKey_DownArrow
                                                                         : ImGuiKey_UpArrow);
        screen.press(ImGuiKey_Enter);
        EXPECT_EQ(screen.page, ascii_lower(tab));
        screen.press(ImGuiKey_RightArrow);
        // Every page must offer something that can take the focus, or the player could not leave
        // the rail with the arrows.
        EXPECT_NE(screen.focused().kind, "tab") << tab;
    }
}

TEST_F(Keyboard, ArrowsStayInAFieldThatIsBeingEdited) {
    install();
    open();
    // This banner brings the field for the path to the page.
    model->set_message(MessageSeverity::warning, "The disc, please.", MessageAction::choose_originals);
    screen.refresh();
    screen.click("##path");
    // While the field is edited, the key moves the cursor in the text. Elsewhere the same key
    // leads to the rail.
    screen.press(ImGuiKey_LeftArrow);
    EXPECT_EQ(screen.focused().text, "##path");
}

} // namespace
} // namespace zvr::launcher::ui
