/*
 * Goes through the setup and recovery pages as a player would, by typing paths, clicking and
 * pressing Enter, then checks the page, the model and what lies on disk. Tests prepare discs,
 * settings or an installation first, then call `open_setup` or `open`, since the pages take in
 * that state when they open. Results that may take several frames, such as a disc check or an
 * install, are awaited by their text before the next step. Both suite names stand for the same
 * fixture and merely group the tests.
 */
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "launcher/shortcut.h"
#include "tests/launcher/pages_fixture.h"
#include "tests/support/discs.h"

namespace zvr::launcher::ui {
namespace {

using platform::to_utf8;
using testing::ElementsAre;
using testing::HasSubstr;
using SetupPages = PagesTest;
using RecoveryPages = PagesTest;

TEST_F(SetupPages, LeadFromATypedSourceToTheInstalledGame) {
    open_setup();
    EXPECT_EQ(screen.page, "setup-1");
    EXPECT_FALSE(screen.find("Next: where to install").enabled);

    // A folder that exists but is no disc: the reason is shown and the way forward stays shut.
    screen.enter("##source", to_utf8(temp / "packages"));
    wait_for_model();
    EXPECT_TRUE(screen.shows(model->setup.source_problem));
    EXPECT_FALSE(screen.find("Next: where to install").enabled);

    screen.enter("##source", to_utf8(disc));
    wait_for("Both files are here.");
    screen.click("Next: where to install");
    // The folder holds other things, so the game goes one below it.
    screen.enter("##destination", to_utf8(temp / "packages"));
    // The typed folder `packages` is not empty, so `Zorvane Racing` is appended, and the page
    // names the full target before anything is installed.
    wait_for("To: " + to_utf8(temp / "packages" / "Zorvane Racing"));
    screen.click("Install");
    wait_for("READY TO RACE");
    EXPECT_EQ(screen.page, "installed");
    EXPECT_TRUE(has_record(temp / "packages" / "Zorvane Racing"));

    // All tests share one Start menu, and only this one changes this shortcut.
    remove_shortcut({}, "Zorvane Racing");
    // With the shortcut removed, the check below passes only if this start writes it again. The
    // start itself shows as two flags in the model, so no game runs here.
    screen.press(ImGuiKey_Enter);
    EXPECT_TRUE(model->close_now && model->relaunch);
    EXPECT_TRUE(has_shortcut({}, "Zorvane Racing"));

    config.setup_packages.clear();
    open();
    screen.click("SETTINGS");
    // The widget's kind carries the switch's state while its text stays the same. It is looked up
    // afresh after the click, which has replaced the widgets.
    EXPECT_EQ(screen.find("Show in the applications menu").kind, "toggle-on");
    screen.click("Show in the applications menu");
    EXPECT_EQ(screen.find("Show in the applications menu").kind, "toggle-off");
    EXPECT_FALSE(has_shortcut({}, "Zorvane Racing"));
}

// Uses `queue_click`, so the pointer has not rested on the button for a frame before the press.
// The start button is pressed right after the first frame that shows it, and `refresh` then draws
// the frames in which the queued events are handled.
TEST_F(SetupPages, TakeAClickOnTheStartAsSoonAsTheWindowShowsIt) {
    open_setup();
    screen.enter("##source", to_utf8(disc));
    wait_for("Both files are here.");
    screen.click("Next: where to install");
    screen.enter("##destination", to_utf8(temp / "installed"));
    wait_for("To: " + to_utf8(temp / "installed"));
    screen.queue_click(screen.find("Install"));
    screen.frame_until_shown("Start Zorvane Racing");
    screen.queue_click(screen.find("Start Zorvane Racing"));
    screen.refresh();
    EXPECT_TRUE(model->close_now && model->relaunch);
}

TEST_F(SetupPages, TakeTheFirstDiscWithoutAClickAndOfferTheOthers) {
    const std::filesystem::path second = temp / "second disc";
    test::write_small_disc(second);
    // Set before `open_setup`, because the search begins without a click.
    disc_finder = [&](const Model&) { return std::vector{disc, second}; };
    open_setup();
    wait_for("Both files are here.");
    // The disc in use gets no button of its own. Once the second is chosen, the offers change
    // places and the first can be picked again.
    EXPECT_FALSE(screen.shows("Use " + to_utf8(disc)));

    screen.click("Use " + to_utf8(second));
    wait_for("Use " + to_utf8(disc));
    EXPECT_EQ(model->setup.source, second);
}

TEST_F(SetupPages, AFailedDiscSearchIsLoggedAndCanBeRepeated) {
    // The counter sits behind a shared pointer, so copies of the finder count together. The first
    // search throws and the second returns the disc.
    disc_finder = [this, searches = std::make_shared<int>()](const Model&) {
        if (++*searches == 1) throw std::runtime_error("the drive is on fire");
        return std::vector{disc};
    };
    open_setup();
    // Waits for the search to end, whatever its outcome, before the log is read.
    wait_until([this] { return !screen.shows("Looking for a disc..."); });
    EXPECT_THAT(logged(), HasSubstr("the drive is on fire"));
    EXPECT_FALSE(screen.find("Next: where to install").enabled);

    screen.click("Look for the disc again");
    wait_for("Both files are here.");
}

TEST_F(SetupPages, GoBackToTheDiscWhenItHasLeftBeforeTheInstall) {
    disc_finder = [this](const Model&) { return std::vector{disc}; };
    open_setup();
    wait_for("Both files are here.");
    screen.click("Next: where to install");
    // The disc had passed its check and disappears only now, so it is the install that must notice
    // and lead back to the disc page with the reason.
    platform::remove_tree(disc);
    screen.click("Install");
    wait_for("YOUR BRIMHOLT DISC");
    EXPECT_TRUE(screen.shows(model->setup.source_problem));
}

// The installation and the settings that name it must exist before setup opens. Setup then starts
// on its second page, with Install ready at once.
TEST_F(SetupPages, SkipTheDiscOverAnInstallationThatHasItsCopy) {
    install();
    write_settings(user_data, {.installations = {to_utf8(root)}});
    open_setup();
    EXPECT_EQ(screen.page, "setup-2");
    EXPECT_TRUE(screen.shows(
        "This folder already holds its own copy of the game data, so you do not need the disc."));
    EXPECT_TRUE(screen.find("Install").enabled);

    // This folder has no copy of the game data, so the disc is needed after all and Install gives
    // way to the step that asks for it.
    screen.enter("##destination", to_utf8(temp / "elsewhere"));
    wait_for("Next: your disc");
    EXPECT_FALSE(screen.shows("Install"));
}

TEST_F(SetupPages, SayWhenThereIsNoFileChooser) {
    open_setup();
    // The `Screen` fixture names a file dialog driver that does not exist, so opening the chooser
    // fails and the page has to say so.
    screen.click("Choose ISO image...");
    wait_for("This desktop has no file chooser. Type the path instead.");
}

TEST_F(RecoveryPages, FindAnInstallationThatIsUnknownOrHasMoved) {
    install();
    config.installation_folder.clear();
    open();
    EXPECT_THAT(screen.texts("title"), ElementsAre("NOT INSTALLED YET"));
    // A folder that exists but holds no installation is refused with a message, and the field
    // stays for another try.
    screen.enter("Folder", to_utf8(user_data));
    EXPECT_TRUE(screen.shows("Zorvane Racing is not installed in that folder."));
    screen.enter("Folder", to_utf8(root));
    EXPECT_EQ(screen.page, "play");

    // The folder entered above is now remembered. After the rename it leads nowhere, so the page
    // names the old path and asks for the new one.
    std::filesystem::rename(root, temp / "moved");
    open();
    EXPECT_EQ(screen.page, "missing-location");
    EXPECT_TRUE(screen.shows(to_utf8(root)));
    screen.enter("##locate", to_utf8(temp / "moved"));
    EXPECT_EQ(screen.page, "play");
}

TEST_F(RecoveryPages, OfferARepairOfAnInterruptedSetup) {
    Installation installation = install();
    // Only the record is marked unfinished; the installed files stay as they are. That is enough
    // for the launcher to offer the repair.
    installation.record.complete = false;
    installation.save_record();
    open();
    EXPECT_EQ(screen.page, "partial");
    screen.click("Try to repair");
    wait_for("PLAY");
}

} // namespace
} // namespace zvr::launcher::ui
