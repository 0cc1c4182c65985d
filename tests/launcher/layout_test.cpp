/*
 * Checks that pages keep their widgets apart and within reach over a range of window and text
 * sizes. A test brings the launcher into a crowded state, opens a page and hands its id to
 * expect_room_for_everything, which redraws it at each size. expect_no_collisions then compares
 * the rectangles of the widgets on the screen. The last two tests cover the change from rail to
 * row and the scrolling of that row.
 */
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "tests/launcher/pages_fixture.h"

namespace zvr::launcher::ui {
namespace {

// The comparisons are strict, so widgets that share an edge do not overlap: one that ends at x 100
// and one that starts at 100 pass.
bool overlap(const Widget& a, const Widget& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class Layout : public PagesTest {
protected:
    /// Tries the current page in large and small windows, with normal and with double text size.
    void expect_room_for_everything(const std::string& page) {
        struct Case {
            int width;
            int height;
            float scale;
        };
        for (const auto [width, height, scale] : {Case{1080, 720, 1},
                                                  {860, 420, 1},
                                                  {560, 420, 1},
                                                  {560, 420, 1.5f},
                                                  {1080, 720, 2},
                                                  {560, 420, 2}}) {
            SCOPED_TRACE(testing::Message() << page << " in " << width << " x " << height << " at " << scale);
            screen.look.scale = scale;
            screen.resize(width, height);
            // If resizing led to another page, the checks below would pass or fail for the wrong
            // one.
            EXPECT_EQ(screen.page, page);
            expect_no_collisions(ImVec2(static_cast<float>(width), static_cast<float>(height)));
        }
        // The screen is shared by successive calls, so the next page is opened with normal text in
        // a tall window.
        screen.look.scale = 1;
        screen.resize(1080, 1600);
    }

    void expect_no_collisions(ImVec2 window) const {
        // The limit grows with the text, so a 1080 pixel wide window can be narrow at double size.
        const bool narrow = window.x < scaled(860);
        for (auto widget = screen.widgets.begin(); widget != screen.widgets.end(); ++widget) {
            // Tabs are exempt because a row of them may scroll sideways. Height is not checked for
            // most widgets, since a page may scroll down.
            if (widget->kind != "tab") {
                EXPECT_LE(widget->max.x, window.x) << widget->text;
            } else if (narrow) {
                EXPECT_LE(widget->max.y, window.y / 2) << "the tabs leave the page no room";
            }
            // PLAY is the exception: it must be visible without scrolling.
            if (widget->kind == "button" && widget->text == "PLAY") {
                EXPECT_LE(widget->max.y, window.y);
            }
            // Stops at the widget itself, so each pair is compared once.
            for (auto other = screen.widgets.begin(); other != widget; ++other) {
                // In a narrow window the page scrolls beneath the row of tabs, so content listed
                // after a tab may share its place.
                const bool may_scroll_under = other->kind == "tab" && widget->kind != "tab" && narrow;
                EXPECT_TRUE(may_scroll_under || !overlap(*widget, *other))
                    << widget->text << " / " << other->text;
            }
        }
    }
};

TEST_F(Layout, TheRailsPagesFitEveryWindow) {
    // Everything that makes pages long is piled up here: a long version name, a backup, an offered
    // update, a missing monitor and a banner with the choice of originals.
    Installation installation = install();
    test::add_version(installation,
                      test::game_recipe("0.9.0-experimental.20260101", test::Program::placeholder));
    back_up("drivers", "0.9.0");
    open();
    offer_game_versions({"1.1.0"});
    model->display_settings.monitor = "A wide monitor that was taken away";
    model->set_message(MessageSeverity::warning, "Your Brimholt files are needed once more.",
                       MessageAction::choose_originals);
    for (const auto& [tab, page] : {std::pair{"PLAY", "play"},
                                    {"PICTURE", "picture"},
                                    {"VERSIONS", "versions"},
                                    {"SAVES", "saves"},
                                    {"REPAIR", "repair"},
                                    {"SETTINGS", "settings"}}) {
        screen.click(tab);
        expect_room_for_everything(page);
    }
}

TEST_F(Layout, TheSetupPagesFitEveryWindow) {
    open_setup();
    screen.enter("##source", platform::to_utf8(disc));
    // The typed folder is examined on a worker thread, and the next step depends on its result.
    wait_for_model();
    expect_room_for_everything("setup-1");
    screen.click("Next: where to install");
    screen.enter("##destination", platform::to_utf8(root));
    wait_for_model();
    expect_room_for_everything("setup-2");
    screen.click("Install");
    wait_for_model();
    expect_room_for_everything("installed");
}

TEST_F(Layout, TheRailBecomesARowBelow860Pixels) {
    install();
    open();
    screen.resize(860, 600);
    // Equal left edges mean a column and equal top edges a row. 860 itself still gives the column.
    EXPECT_EQ(screen.find("PICTURE").min.x, screen.find("VERSIONS").min.x);
    screen.resize(859, 600);
    EXPECT_EQ(screen.find("PICTURE").min.y, screen.find("VERSIONS").min.y);
}

TEST_F(Layout, ATabRowThatScrollsKeepsTheSelectedTabInSight) {
    install();
    open();
    screen.click("SETTINGS");
    // The tab is selected while the window is wide, so the row has to scroll to it by itself.
    screen.look.scale = 2;
    screen.resize(560, 420);
    EXPECT_LE(screen.find("SETTINGS").max.x, 560);
}

} // namespace
} // namespace zvr::launcher::ui
