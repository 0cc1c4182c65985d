/*
 * Tests how the Model loads, saves and resets the picture settings. Each test writes display
 * files, or blocks them, before start() reads them, and then checks the notice, the message or the
 * file on disk.
 */
#include "foundation/platform/folders.h"
#include "tests/model/model_fixture.h"

namespace zvr::launcher {
namespace {

using Picture = ModelTest;

TEST_F(Picture, DamagedSettingsAreAnnouncedUntilTheyAreSaved) {
    test::write_text(user_data / "display.cfg", "zvr-display 1\nmode = wide\n");
    start();
    EXPECT_EQ(
        model->picture_notice,
        "Your picture settings were damaged and have been reset. the stored mode \"wide\" is not valid");

    model->display_settings.scaling = app::Scaling::integer;
    model->save_display_settings();
    // A successful save replaces the damaged file, so the notice has no more reason to stay.
    EXPECT_EQ(model->picture_notice, "");
    start();
    EXPECT_EQ(model->display_settings.scaling, app::Scaling::integer);
}

// The first reset takes filter linear from the last good file, the second falls back to the
// default, nearest. Both drop the borderless mode, because expected keeps the default mode.
TEST_F(Picture, ResetGoesToTheLastGoodSettingsAndThenToTheDefaults) {
    test::write_text(user_data / "display-last-good.cfg", "zvr-display 1\nfilter = linear\n");
    test::write_text(user_data / "display.cfg", "zvr-display 1\nmode = borderless\n");
    start();
    for (const app::Filter filter : {app::Filter::linear, app::Filter::nearest}) {
        model->reset_picture();
        EXPECT_EQ(model->message, success("Picture settings were reset."));
        app::DisplaySettings expected;
        expected.filter = filter;
        EXPECT_EQ(app::load_display_settings(user_data / "display.cfg").settings, expected);
    }
}

TEST_F(Picture, AResetThatCannotBeSavedIsNoSuccess) {
    // A folder in the file's place makes loading and saving fail.
    platform::create_folders(user_data / "display.cfg");
    start();
    model->reset_picture();
    EXPECT_EQ(model->message.value().severity, MessageSeverity::error);
    EXPECT_NE(model->picture_notice, "");
}

} // namespace
} // namespace zvr::launcher
