/*
 * Lists the displays SDL knows, with sizes in pixels instead of SDL's window coordinates. Each
 * display is described first and enters both lists only if that succeeds, which keeps their places
 * in step.
 */
#include "launcher/monitor_list.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

namespace zvr::launcher {
namespace {

std::optional<app::MonitorInfo> describe(SDL_DisplayID display) {
    SDL_Rect bounds;
    if (!SDL_GetDisplayBounds(display, &bounds)) return std::nullopt;
    SDL_Rect usable;
    // Without usable bounds the whole display counts as usable, so the monitor is still listed.
    if (!SDL_GetDisplayUsableBounds(display, &usable)) usable = bounds;

    // A length of 1280 at density 1.5 gives 1920. The lower limit of 1 keeps a size from being
    // zero or negative.
    const auto in_pixels = [density = display_pixel_density(display)](int length) {
        return std::max(static_cast<std::int32_t>(std::lround(static_cast<float>(length) * density)), 1);
    };
    const char* name = SDL_GetDisplayName(display);
    return app::MonitorInfo{.name = name ? name : "",
                            .usable_width = in_pixels(usable.w),
                            .usable_height = in_pixels(usable.h),
                            .width = in_pixels(bounds.w),
                            .height = in_pixels(bounds.h),
                            .primary = display == SDL_GetPrimaryDisplay()};
}

} // namespace

MonitorList list_monitors() {
    int count = 0;
    // SDL allocates the array, so it is released with SDL_free on every way out.
    const std::unique_ptr<SDL_DisplayID, decltype(&SDL_free)> displays(SDL_GetDisplays(&count), SDL_free);
    if (!displays) return {};

    MonitorList list;
    for (const SDL_DisplayID display : std::span(displays.get(), static_cast<std::size_t>(count))) {
        if (std::optional<app::MonitorInfo> monitor = describe(display)) {
            list.ids.push_back(display);
            list.monitors.push_back(std::move(*monitor));
        }
    }
    return list;
}

float display_pixel_density(SDL_DisplayID display) {
    const SDL_DisplayMode* mode = SDL_GetDesktopDisplayMode(display);
    // A density of zero would shrink every size to the limit of 1, so it is treated as unknown.
    return mode && mode->pixel_density > 0 ? mode->pixel_density : 1.0f;
}

} // namespace zvr::launcher
