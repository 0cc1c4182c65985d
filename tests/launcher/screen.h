#pragma once

#include "launcher/ui/theme.h"
#include "launcher/window.h"
#include "tests/support/files.h"

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zvr::launcher::ui {

/// One line of the trace.
struct Widget {
    std::string kind;
    bool enabled = false;
    ImVec2 min;
    ImVec2 max;
    std::string text;
};

/// Makes SDL's windows exist in memory only, with one monitor of 1024 x 768 and no file chooser.
void use_offscreen_video();

/// The launcher's real window, off screen. It is read through the trace and worked with mouse and keys.
class Screen {
public:
    /// `draw_frame` draws the content and returns the page's id. The window is so high that nothing scrolls.
    explicit Screen(std::function<std::string()> draw_frame);
    ~Screen();

    SDL_Window* handle() const { return window->handle(); }
    void resize(int width, int height);

    /// Enough frames for sizes and focus to come to rest.
    void refresh();
    /// Draws frames until one is whole: a window that is new in a frame leaves its controls out of it.
    void frame();
    /// One frame, whole or not.
    void draw_one_frame();

    // Each throws when there is no such widget.
    /// The first of that text, and of that kind when one is given.
    const Widget& find(const std::string& text, std::string_view kind = {}) const;
    /// The widget that has the keyboard.
    const Widget& focused() const;
    void click(const std::string& text);
    /// Queues the move, the press and the release at once, as Wine hands them over after a stall, and draws
    /// no frame.
    void queue_click(const Widget& widget);
    /// Draws frames until one shows `text`, or throws after a while.
    void frame_until_shown(const std::string& text);
    /// Replaces the field's text and presses Enter.
    void enter(const std::string& field, const std::string& text);

    void press(ImGuiKey key);

    bool shows(const std::string& text) const;
    std::string trace_text() const;
    /// Of all widgets of one kind, in drawing order.
    std::vector<std::string> texts(const std::string& kind) const;

    Theme look;
    /// Of the last frame.
    std::string page;
    std::vector<Widget> widgets;
    /// Whether the last frame showed all that it drew.
    bool whole = true;

private:
    void read_trace();

    const test::TempFolder folder;
    std::function<std::string()> draw;
    std::optional<Window> window;
};

} // namespace zvr::launcher::ui
