/*
 * Operates the launcher's window without a display and reads back what it drew. Each drawn frame
 * writes a trace file, from which `read_trace` rebuilds `widgets`, `page` and `whole`; lookups
 * such as `find` and `shows` see that last frame alone. Mouse and key events are queued in ImGui
 * and take effect in later frames, so the input helpers draw frames between their steps. A
 * reference to a widget ends with the next frame, because the list is then built anew.
 */
#include "tests/launcher/screen.h"

#include "foundation/text.h"
#include "launcher/ui/trace.h"
#include "tests/support/expect.h"

#include <SDL3/SDL_hints.h>
#include <imgui_internal.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace zvr::launcher::ui {

void use_offscreen_video() {
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "none");
}

// The window is an optional so that the video hints can be set before it is created.
Screen::Screen(std::function<std::string()> draw_frame) : draw(std::move(draw_frame)) {
    use_offscreen_video();
    window.emplace();
    SDL_SetWindowSize(handle(), 1080, 1600);
    set_trace_path(folder / "trace");
}

// The trace path outlives this object, so it is cleared before the members, and with them the
// folder, are destroyed.
Screen::~Screen() {
    set_trace_path({});
}

void Screen::resize(int width, int height) {
    SDL_SetWindowSize(handle(), width, height);
    refresh();
}

// Each `frame` may draw up to three times, so this draws between 4 and 12 frames.
void Screen::refresh() {
    for (int i = 0; i < 4; ++i)
        frame();
}

void Screen::frame() {
    // Dear ImGui hides a new window for one frame, until it knows its size.
    constexpr int frames_to_show_new_windows = 3;
    for (int drawn = 0; drawn < frames_to_show_new_windows; ++drawn) {
        draw_one_frame();
        if (whole) return;
    }
    throw std::runtime_error("no frame was whole:\n" + trace_text());
}

void Screen::draw_one_frame() {
    apply_theme(look);
    window->begin_frame();
    // `draw()` is evaluated before the call, so the page has been drawn when its trace is written.
    write_trace_frame(draw(), 1);
    ImGui::Render();
    read_trace();
}

// The first match in drawing order wins, and an empty `kind` fits any widget. Take what you need
// from the result before drawing again.
const Widget& Screen::find(const std::string& text, std::string_view kind) const {
    const auto found = std::ranges::find_if(widgets, [&](const Widget& widget) {
        return widget.text == text && (kind.empty() || widget.kind == kind);
    });
    if (found == widgets.end())
        throw std::runtime_error("no \"" + text + "\" in:\n" + test::read_text(folder / "trace"));
    return *found;
}

// ImGui keeps the focus rectangle relative to its window, while the trace holds absolute
// positions. The focused widget is the first whose area contains the rectangle's centre. Some
// window must have the navigation focus.
const Widget& Screen::focused() const {
    ImGuiWindow* child = ImGui::GetCurrentContext()->NavWindow;
    const ImVec2 middle = ImGui::WindowRectRelToAbs(child, child->NavRectRel[ImGuiNavLayer_Main]).GetCenter();
    for (const Widget& widget : widgets) {
        if (ImRect(widget.min, widget.max).Contains(middle)) return widget;
    }
    throw std::runtime_error("nothing has the focus on " + page);
}

void Screen::click(const std::string& text) {
    ImGuiIO& io = ImGui::GetIO();
    // Worked out before any frame replaces the widgets: corners (100, 200) and (300, 240) give
    // (200, 220). The frame after the move lets the widget become hovered before the press
    // arrives.
    const ImVec2 middle = (find(text).min + find(text).max) / 2;
    io.AddMousePosEvent(middle.x, middle.y);
    frame();
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, /*down=*/true);
    frame();
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, /*down=*/false);
    refresh();
}

// By default ImGui takes the move and the press in one frame and leaves the release for the next,
// so the widget is pressed without having been hovered before.
void Screen::queue_click(const Widget& widget) {
    ImGuiIO& io = ImGui::GetIO();
    const ImVec2 middle = (widget.min + widget.max) / 2;
    io.AddMousePosEvent(middle.x, middle.y);
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, /*down=*/true);
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, /*down=*/false);
}

void Screen::frame_until_shown(const std::string& text) {
    // When time runs out, `find` throws with the text and the trace in its message.
    if (!test::eventually([&] { return frame(), shows(text); })) find(text);
}

void Screen::enter(const std::string& field, const std::string& text) {
    click(field);
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiMod_Ctrl, /*down=*/true);
    press(ImGuiKey_A);
    io.AddKeyEvent(ImGuiMod_Ctrl, /*down=*/false);
    // Typing would replace the selection by itself, but an empty `text` types nothing, and the
    // field must then end up empty too.
    press(ImGuiKey_Delete);
    io.AddInputCharactersUTF8(text.c_str());
    frame();
    press(ImGuiKey_Enter);
}

void Screen::press(ImGuiKey key) {
    ImGui::GetIO().AddKeyEvent(key, /*down=*/true);
    frame();
    ImGui::GetIO().AddKeyEvent(key, /*down=*/false);
    refresh();
}

std::string Screen::trace_text() const {
    return test::read_text(folder / "trace");
}

// Disabled widgets count as well.
bool Screen::shows(const std::string& text) const {
    return std::ranges::find(widgets, text, &Widget::text) != widgets.end();
}

std::vector<std::string> Screen::texts(const std::string& kind) const {
    std::vector<std::string> found;
    for (const Widget& widget : widgets) {
        if (widget.kind == kind) found.push_back(widget.text);
    }
    return found;
}

// A widget's line has four fields split by tabs: `toggle-on\ton\t10 20 110 60\tSound` becomes an
// enabled widget from (10, 20) to (110, 60). Lines with another number of fields add no widget.
// One `hidden` line is enough to make the frame not whole, which has `frame` draw again.
void Screen::read_trace() {
    const std::string trace = test::read_text(folder / "trace");
    widgets.clear();
    whole = true;
    for (const std::string_view line : split(trace, '\n')) {
        const std::vector<std::string_view> fields = split(line, '\t');
        if (line.starts_with("page\t")) page = fields[1];
        if (line.starts_with("hidden\t")) whole = false;
        if (fields.size() != 4) continue;
        Widget widget{
            .kind = std::string(fields[0]), .enabled = fields[1] == "on", .text = std::string(fields[3])};
        std::istringstream(std::string(fields[2])) >> widget.min.x >> widget.min.y >> widget.max.x >>
            widget.max.y;
        widgets.push_back(widget);
    }
}

} // namespace zvr::launcher::ui
