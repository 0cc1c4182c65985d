/*
 * Draws small pieces of interface into a test screen and checks what they report, which colours
 * and positions they produce, and what the text trace says of them. The fixture hands its screen a
 * callback; for every frame that callback runs the current content in one window and copies the
 * vertices, which the colour and motion checks then read. Clicks and key presses go through the
 * screen, and widgets are found again by their label. The plain tests at the end need no screen:
 * they check the track's geometry, the wording of sizes and the trace file. Pointer tracing and
 * the trace path outlive a test, so the tests that set them also reset them.
 */
#include "foundation/bytes.h"
#include "foundation/platform/folders.h"
#include "launcher/ui/decorations.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/progress_bar.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/trace.h"
#include "launcher/ui/track_loop.h"
#include "launcher/ui/widgets.h"
#include "tests/launcher/screen.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace zvr::launcher::ui {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class Widgets : public testing::Test {
protected:
    void show(std::function<void()> drawn) {
        content = std::move(drawn);
        screen.refresh();
    }

    // Looks for the exact packed colour in the last frame's copy, so a blended or faded shade does
    // not count. Child windows have draw lists of their own and are not searched.
    bool uses_color(ImU32 color) const {
        return std::ranges::any_of(vertices, [&](const ImDrawVert& vertex) { return vertex.col == color; });
    }

    /// Whether a later frame looks different.
    bool moves() {
        // The first refresh lets a changed look or content take effect, so that the baseline
        // already has it and only motion can tell the two frames apart.
        screen.refresh();
        const std::vector<ImDrawVert> before = vertices;
        screen.refresh();
        // Compares positions and not colours, so a fade is no movement. Lists of different length
        // count as different.
        return !std::ranges::equal(before, vertices, {}, &ImDrawVert::pos, &ImDrawVert::pos);
    }

    std::string draw_frame() {
        ImGui::SetNextWindowPos({0, 0});
        // The window fills the display, so resizing the screen changes the width in which the
        // content must wrap.
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration);
        content();
        // Read before End, while the current window is still this one. The vertices are copied
        // because ImGui reuses the buffer for the next frame.
        const ImVector<ImDrawVert>& drawn = ImGui::GetWindowDrawList()->VtxBuffer;
        vertices.assign(drawn.begin(), drawn.end());
        ImGui::End();
        return "test";
    }

    std::function<void()> content;
    std::vector<ImDrawVert> vertices;
    // Declared last, since its callback uses the two members above: they are built before it and
    // destroyed after it.
    Screen screen{[this] { return draw_frame(); }};
};

TEST_F(Widgets, AButtonCountsClicksOnlyWhileEnabled) {
    int clicks = 0;
    bool enabled = false;
    // Captures by reference, so setting enabled later changes the next frame without another call
    // of show.
    show([&] { clicks += button("Go##first", ButtonKind::primary, enabled) ? 1 : 0; });
    screen.click("Go##first");
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(screen.find("Go##first").enabled);
    EXPECT_TRUE(uses_color(palette().muted));

    enabled = true;
    screen.click("Go##first");
    // The click left the focus on the button, so Enter presses it again: one click and one key
    // make two.
    screen.press(ImGuiKey_Enter);
    EXPECT_EQ(clicks, 2);
    const ImVec2 size = screen.find("Go##first").max - screen.find("Go##first").min;
    EXPECT_EQ(size.y, 37);
    // ImGui does not show what follows "##" but keeps it in the identifier, so the button is found
    // by its full label and sized by "Go" alone.
    EXPECT_LT(size.x, 70) << "the hidden part takes no room";
}

TEST_F(Widgets, AChoiceReportsOnlyAnotherSegmentAndWraps) {
    std::size_t selected = 0;
    int changes = 0;
    const std::string wide(40, 'w');
    show([&] { changes += choice("id", {"One", "Two", wide}, selected) ? 1 : 0; });
    // "One" is selected already and the second "Two" changes nothing, so three clicks give one
    // change.
    for (const char* segment : {"One", "Two", "Two"})
        screen.click(segment);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(screen.texts("choice-on"), ElementsAre("Two"));

    EXPECT_EQ(screen.find(wide).min.y, screen.find("Two").min.y);
    screen.resize(560, 420);
    // In the narrower window the long segment starts below the lower edge of "Two", so it has
    // moved to a row of its own and not merely shrunk.
    EXPECT_GT(screen.find(wide).min.y, screen.find("Two").max.y);
}

TEST_F(Widgets, TheFocusRingFollowsTheKeyboardAndNotTheMouse) {
    // A primary button has nothing else in the ring's colour.
    show([] { button("Go", ButtonKind::primary); });
    EXPECT_FALSE(uses_color(palette().text));
    screen.press(ImGuiKey_Tab);
    EXPECT_TRUE(uses_color(palette().text));
    screen.click("Go");
    EXPECT_FALSE(uses_color(palette().text));
}

TEST_F(Widgets, TheTraceTellsWhereThePointerRestsAndWhatItHoldsOnlyWhenAskedTo) {
    show([] {
        button("Go");
        button("Stay");
        trace_pointer();
    });
    const Widget& go = screen.find("Go");
    const ImVec2 pointer = go.min + ImVec2(5, 5);
    ImGui::GetIO().AddMousePosEvent(pointer.x, pointer.y);
    // ImGui queues input events, so the new position counts from the next frame on.
    screen.refresh();
    EXPECT_THAT(screen.trace_text(), Not(HasSubstr("pointer")));

    set_pointer_tracing(PointerTracing::on);
    screen.refresh();
    std::ostringstream line;
    // The last two fields are the control under the pointer and the one being held. With nothing
    // held the line ends in a tab.
    line << "\npointer\t" << pointer.x << ' ' << pointer.y << "\ttest\tGo\t";
    EXPECT_THAT(screen.trace_text(), EndsWith(line.str() + "\n"));
    // Held, as a field is while it is edited.
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, /*down=*/true);
    screen.refresh();
    EXPECT_THAT(screen.trace_text(), EndsWith(line.str() + "Go\n"));
    // Each frame tells its own: what it no longer holds or hovers is gone from it.
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, /*down=*/false);
    screen.refresh();
    EXPECT_THAT(screen.trace_text(), EndsWith(line.str() + "\n"));
    const ImVec2 below_the_buttons = screen.find("Stay").max + ImVec2(0, 40);
    ImGui::GetIO().AddMousePosEvent(below_the_buttons.x, below_the_buttons.y);
    screen.refresh();
    EXPECT_THAT(screen.trace_text(), EndsWith("\ttest\t\t\n"));
    // The switch is shared by all tests. The checks above are EXPECTs, which do not leave the test
    // when they fail, so this line is still reached.
    set_pointer_tracing(PointerTracing::off);
}

TEST_F(Widgets, TheTraceNamesTheWindowWhoseControlsAFrameLeftOut) {
    bool with_banner = false;
    show([&] {
        button("Go");
        if (!with_banner) return;
        const Scope banner = in_child("banner", {0, 0}, fit_height);
        button("Dismiss");
    });
    EXPECT_TRUE(screen.whole);

    with_banner = true;
    // Draws a single frame, because the new child's button is missing from its first frame and
    // appears in the second. More frames would hide the state being checked.
    screen.draw_one_frame();
    EXPECT_FALSE(screen.whole);
    EXPECT_TRUE(screen.shows("Go"));
    EXPECT_FALSE(screen.shows("Dismiss"));
    EXPECT_THAT(screen.trace_text(), HasSubstr("\nhidden\ttest/banner_"));

    screen.draw_one_frame();
    EXPECT_TRUE(screen.whole);
    EXPECT_TRUE(screen.shows("Dismiss"));
}

TEST_F(Widgets, TheThemeScalesAndRecolorsTheStyle) {
    screen.look = {.scale = 1.875f, .high_contrast = true};
    show([] { text("Hello"); });
    // The scale is fractional but the padding is expected in whole pixels.
    EXPECT_EQ(ImGui::GetStyle().FramePadding, ImVec2(22, 16));
    EXPECT_EQ(screen.find("Hello").max.y - screen.find("Hello").min.y, 32);
    EXPECT_TRUE(uses_color(IM_COL32_WHITE));
}

TEST_F(Widgets, ReducedMotionStopsTheCarsAndTheLanes) {
    const std::function<void()> animations[] = {[] { draw_track({0, 0}, {400, 200}, Animate::yes); },
                                                [] { progress_bar({}, 400); }};
    for (const auto& animation : animations) {
        content = animation;
        screen.look.reduce_motion = false;
        EXPECT_TRUE(moves());
        screen.look.reduce_motion = true;
        // The content is the same as in the check before, so the setting alone must have stopped
        // it.
        EXPECT_FALSE(moves());
    }
}

TEST(TrackLoop, RepeatsInBothDirections) {
    const TrackLoop& loop = TrackLoop::get();
    EXPECT_EQ(loop.points().size(), 234);
    EXPECT_EQ(loop.point_at(0), ImVec2(0.95f, 0.14f));
    // A negative distance runs backwards. -1e-9 is so small that adding a lap to it rounds to the
    // full lap in float, the edge where wrapping can step past the end.
    for (const float distance : {-0.33f, -1e-9f, 0.0f, 2.5f}) {
        const ImVec2 error = loop.point_at(distance) - loop.point_at(distance + 3 * loop.length());
        EXPECT_LT(std::hypot(error.x, error.y), 1e-4f) << distance;
    }
}

TEST(FormatSize, ChangesItsFormAtTenAndAtTenThousandMegabytes) {
    // One decimal is shown below 10 MB and none from there on. 10239 MB is one short of 10 GB,
    // since 1024 MB make one GB here.
    const std::pair<std::uint64_t, const char*> cases[] = {{0, "0.0 MB"},
                                                           {5 * MiB, "5.0 MB"},
                                                           {10 * MiB, "10 MB"},
                                                           {10239 * MiB, "10239 MB"},
                                                           {10 * GiB, "10 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(format_size(bytes), text);
}

TEST(Trace, HoldsOneFrameAndIsWrittenOnlyWhenThatChanges) {
    const test::TempFolder folder;
    const auto file = folder / "ui.txt";
    const auto draw_frame = [] {
        // The line break and the tab in the label become spaces, because the trace uses them to
        // part lines and fields. Coordinates keep six significant digits, so 1234567 reads
        // 1.23457e+06.
        trace_widget("button", "Two\nlines\tand a tab", {12, 40.5f}, {1234567, 0.25f}, /*enabled=*/false);
        write_trace_frame("play", 1.5f);
    };
    set_trace_path(file);
    draw_frame();
    EXPECT_EQ(test::read_text(file),
              "page\tplay\t1.500000\nbutton\toff\t12 40.5 1.23457e+06 0.25\tTwo lines and a tab\n");

    // Changes the file behind the writer's back: if the same frame were written again, this text
    // would be gone.
    test::write_text(file, "untouched");
    draw_frame();
    EXPECT_EQ(test::read_text(file), "untouched");
    write_trace_frame("racing", 1);
    // The button is missing because each written frame starts the next one empty.
    EXPECT_EQ(test::read_text(file), "page\tracing\t1.000000\n");

    set_trace_path(folder / "missing/ui.txt");
    // The folder does not exist, so nothing is written, and the listing below shows that it was
    // not created either.
    draw_frame();
    set_trace_path({});
    EXPECT_THAT(test::names_in(folder.path()), ElementsAre("ui.txt"));
}

} // namespace
} // namespace zvr::launcher::ui
