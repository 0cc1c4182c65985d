/*
 * Lets the player choose monitor, window size and scaling, and shows the outcome as a sketch. The
 * choices edit the model's display settings in place, and the sketch is worked out from the edited
 * values in the same frame. The page compares the settings with a copy taken beforehand and saves
 * once if anything differs. The size arithmetic stands apart from the drawing: game_window_size
 * gives the window, and place_picture centers the 4:3 picture in it.
 */
#include "launcher/ui/pages/picture.h"

#include "launcher/ui/decorations.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/widgets.h"

#include <algorithm>

namespace zvr::launcher::ui {
namespace {

using app::DisplaySettings;
using app::MonitorInfo;
using app::WindowSize;

constexpr WindowSize base_picture{640, 480};

// Both lengths are unscaled and pass through scaled() where they are used.
constexpr float sketch_beside_from = 740;
constexpr float sketch_column_width = 236;

int times(int length, float density) {
    // The cast cuts off the fraction: 640 at density 1.5 gives 960, while 5 at 1.5 gives 7.
    return static_cast<int>(static_cast<float>(length) * density);
}

/// `length` times `numerator` over `denominator`, to the nearest whole number.
int proportion(std::int64_t length, std::int64_t numerator, std::int64_t denominator) {
    // Adding half the denominator before dividing rounds to nearest without floating point, for
    // lengths that are not negative. 700 * 640 / 480 is 933.33: (896000 + 480) / 960 gives 933.
    return static_cast<int>((2 * length * numerator + denominator) / (2 * denominator));
}

WindowSize picture_size(WindowSize window, app::Scaling scaling) {
    // The largest whole factor that fits both ways. A 1920x1080 window allows 3 across and 2 down,
    // so the integer picture is 1280x960. Below 640x480 the factor is 0, and the picture is fitted
    // like any other instead of vanishing.
    const int steps = std::min(window.width / base_picture.width, window.height / base_picture.height);
    if (scaling == app::Scaling::integer && steps > 0)
        return {base_picture.width * steps, base_picture.height * steps};
    // Compares the two shapes by cross-multiplying, in 64 bits so that the products cannot
    // overflow. A window wider than 4:3 is limited by its height: 1000x700 gives 448000 < 480000,
    // hence a picture of 933x700. Otherwise the width is the limit.
    if (std::int64_t{window.height} * base_picture.width < std::int64_t{window.width} * base_picture.height)
        return {proportion(window.height, base_picture.width, base_picture.height), window.height};
    return {window.width, proportion(window.width, base_picture.height, base_picture.width)};
}

float density_of(SDL_Window* window) {
    // SDL reports 0 when it fails; the lower bound turns that into 1, so sizes never collapse to
    // nothing.
    return std::max(SDL_GetWindowPixelDensity(window), 1.0f);
}

/// What the system's frame adds to a window. The launcher's own stands in for the game's.
WindowSize frame_margin(SDL_Window* window) {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    return {times(left + right, density_of(window)), times(top + bottom, density_of(window))};
}

// The pick is a copy. A new choice goes into the settings, while the rest of this frame keeps the
// old index; the next draw picks again from the settings.
void choose_monitor(DisplaySettings& settings, const std::vector<MonitorInfo>& monitors,
                    app::MonitorPick pick) {
    const std::string absence =
        '"' + settings.monitor + "\" is not connected. The picture goes to another monitor until it is back.";
    label("Monitor", pick.approximate ? absence : "");

    std::vector<std::string> names;
    names.reserve(monitors.size());
    for (const MonitorInfo& monitor : monitors) {
        // Counting from 1 keeps monitors with equal names apart in the list.
        names.push_back(std::to_string(names.size() + 1) + ": " + monitor.name + " (" +
                        size_label(monitor.width, monitor.height) + ")" + (monitor.primary ? ", main" : ""));
    }
    if (choice("monitor", names, pick.index)) {
        settings.monitor = monitors[pick.index].name;
        settings.monitor_index = static_cast<std::int32_t>(pick.index);
    }
}

void choose_window_size(DisplaySettings& settings, const MonitorInfo& monitor, WindowSize margin) {
    // sizes and names run in parallel, since the chosen index is looked up in sizes. The leading
    // 0x0 stands for the standard size, which game_window_size recognizes by a side below 1.
    std::vector<WindowSize> sizes{{0, 0}};
    std::vector<std::string> names{"Standard"};
    std::optional<WindowSize> first_too_large;
    for (const WindowSize size : app::window_sizes) {
        if (app::size_fits(size, monitor, margin)) {
            sizes.push_back(size);
            names.push_back(size_label(size.width, size.height));
        } else if (!first_too_large) {
            // Only the first size that fails is kept. The sentence below says "Sizes from", which
            // relies on app::window_sizes going upwards.
            first_too_large = size;
        }
    }
    const WindowSize current{settings.width, settings.height};
    auto selected = static_cast<std::size_t>(std::ranges::find(sizes, current) - sizes.begin());
    // A stored size that is not among the fitting ones, for example after a move to a smaller
    // monitor, is still listed, so the list shows what is really set. It gets the last index,
    // which selected already holds.
    if (selected == sizes.size() && current.width >= 1 && current.height >= 1) {
        sizes.push_back(current);
        names.push_back(size_label(current.width, current.height) + " (too large)");
    }

    label("Window size");
    if (choice("size", names, selected)) {
        settings.width = sizes[selected].width;
        settings.height = sizes[selected].height;
    }
    if (first_too_large) {
        text("Sizes from " + size_label(first_too_large->width, first_too_large->height) +
                 " do not fit on this monitor, which has room for " +
                 size_label(monitor.usable_width, monitor.usable_height) + ".",
             palette().muted);
    }
}

void choose_scaling(DisplaySettings& settings) {
    label("Fit");
    enum_choice("fit", {"As large as possible", "Whole steps only"}, settings.scaling);
    // Read after enum_choice, so the explanation matches a choice made in this very frame.
    text(settings.scaling == app::Scaling::integer
             ? "Every pixel of the original becomes the same number of screen pixels. The picture may be "
               "smaller."
             : "The picture fills the height or the width. Some original pixels are one screen pixel wider "
               "than others.",
         palette().muted);
}

void draw_choices(DisplaySettings& settings, const std::vector<MonitorInfo>& monitors, app::MonitorPick pick,
                  WindowSize margin) {
    // With a single monitor there is nothing to choose, but the list still appears when the stored
    // monitor was not matched exactly, because its label explains that.
    if (monitors.size() > 1 || pick.approximate) choose_monitor(settings, monitors, pick);
    label("Show the game");
    enum_choice("mode", {"In a window", "On the whole monitor"}, settings.mode);
    if (settings.mode == app::DisplayMode::windowed)
        choose_window_size(settings, monitors[pick.index], margin);
    choose_scaling(settings);
    label("Pixels");
    enum_choice("filter", {"Sharp", "Smooth"}, settings.filter);
    // The button is offered only while something differs from the defaults. It resets every
    // display setting, the monitor included.
    if (settings != DisplaySettings{}) {
        gap(6);
        if (button("Use the standard picture")) settings = {};
    }
}

ImVec2 as_vector(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

void draw_sketch(const DisplaySettings& settings, const MonitorInfo& monitor, float density) {
    const auto column = in_child("sketch", {0, 0}, fit_height);
    const WindowSize window = game_window_size(settings, monitor, density);
    const PicturePlace picture = place_picture(window, settings.scaling);
    draw_monitor_sketch({width_up_to(360), scaled(210)},
                        {.monitor = as_vector(monitor.width, monitor.height),
                         .window = as_vector(window.width, window.height),
                         .picture_position = as_vector(picture.x, picture.y),
                         .picture_size = as_vector(picture.width, picture.height)});
    text("Picture " + size_label(picture.width, picture.height) + " on a " +
         size_label(monitor.width, monitor.height) + " monitor.");
}

} // namespace

WindowSize game_window_size(const DisplaySettings& settings, const MonitorInfo& monitor, float density) {
    // Borderless ignores the stored size and covers the monitor.
    if (settings.mode == app::DisplayMode::borderless) return {monitor.width, monitor.height};
    if (settings.width < 1 || settings.height < 1)
        return {times(base_picture.width, density), times(base_picture.height, density)};
    const WindowSize chosen{settings.width, settings.height};
    // A stored size that does not fit gives way to the standard size for this monitor. No frame
    // margin is counted here.
    return app::size_fits(chosen, monitor, {}) ? chosen : app::standard_window_size(monitor, {});
}

PicturePlace place_picture(WindowSize window, app::Scaling scaling) {
    if (window.width < 1 || window.height < 1) return {};
    const auto [width, height] = picture_size(window, scaling);
    // Halving drops an odd pixel, which ends up on the right or at the bottom: 1000 - 933 leaves
    // 67, so x is 33 and 34 remain.
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

void Pages::draw_picture_page() {
    title("PICTURE");
    text("The game draws a 4:3 picture. Choose where it goes and how large it is.", palette().muted);
    // A choice that could not be saved is reported while the player is still here.
    draw_notice();
    // Tried on each draw while the list is empty, so a monitor that turns up later is found. Past
    // the next line the list has at least one entry, which the indexing by pick.index needs.
    if (monitors.monitors.empty()) refresh_monitors();
    if (monitors.monitors.empty()) return text("No monitor was found.", palette().error);

    DisplaySettings& settings = model.display_settings;
    // A full copy, because the widgets below write straight into the model.
    const DisplaySettings before = settings;
    const app::MonitorPick pick = app::pick_monitor(settings, monitors.monitors);
    const float room = ImGui::GetContentRegionAvail().x;
    const ImVec2 top = ImGui::GetCursorPos();
    // At scale 1 a room of 800 puts the choices in 536 and starts the sketch at 564, leaving 28
    // between them. At 740 or less the sketch goes below the choices.
    const bool beside = room > scaled(sketch_beside_from);
    {
        const auto column =
            in_child("choices", {beside ? room - scaled(sketch_column_width + 28) : 0, 0}, fit_height);
        draw_choices(settings, monitors.monitors, pick, frame_margin(window));
    }
    const ImVec2 below_choices = ImGui::GetCursorPos();
    if (beside) ImGui::SetCursorPos(top + ImVec2(room - scaled(sketch_column_width), scaled(34)));
    draw_sketch(settings, monitors.monitors[pick.index], density_of(window));
    if (beside) {
        // Returns from the sketch column to the flow under the choices. Dear ImGui expects an item
        // after SetCursorPos before the new position counts towards the window's extent.
        ImGui::SetCursorPos(below_choices);
        gap(0);
    }
    if (settings != before) model.save_display_settings();
}

} // namespace zvr::launcher::ui
