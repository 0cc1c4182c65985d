/*
 * Finds the monitor that the saved display settings mean and the largest offered window that suits
 * it. pick_monitor tries the saved number, then the name, then the primary monitor, and marks a
 * doubtful pick as approximate.
 */
#include "model/monitors.h"

#include <algorithm>

namespace zvr::app {
namespace {

std::size_t primary_index(std::span<const MonitorInfo> monitors) {
    // Index 0 stands when the list is empty or no monitor is marked; if several are, the last one
    // wins.
    std::size_t primary = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].primary) primary = i;
    return primary;
}

/// Numbers shift when a monitor is unplugged, so one counts only while the name at its place agrees.
bool number_still_holds(const DisplaySettings& settings, std::span<const MonitorInfo> monitors) {
    if (!settings.monitor_index || *settings.monitor_index < 0) return false;
    const auto index = static_cast<std::size_t>(*settings.monitor_index);
    // An empty saved name contradicts nothing, so the number alone decides.
    return index < monitors.size() && (settings.monitor.empty() || settings.monitor == monitors[index].name);
}

} // namespace

MonitorPick pick_monitor(const DisplaySettings& settings, std::span<const MonitorInfo> monitors) {
    if (number_still_holds(settings, monitors))
        return {.index = static_cast<std::size_t>(*settings.monitor_index), .approximate = false};
    // Without a name, the primary monitor is the exact answer if no number was saved either. A
    // saved 2 with only two monitors connected gives an approximate pick.
    if (settings.monitor.empty())
        return {.index = primary_index(monitors), .approximate = settings.monitor_index.has_value()};

    const auto named = std::ranges::find(monitors, settings.monitor, &MonitorInfo::name);
    if (named == monitors.end()) return {.index = primary_index(monitors), .approximate = true};
    return {.index = static_cast<std::size_t>(named - monitors.begin()),
            .approximate = std::ranges::count(monitors, settings.monitor, &MonitorInfo::name) > 1};
}

bool size_fits(WindowSize size, const MonitorInfo& monitor, WindowSize margin) {
    return size.width + margin.width <= monitor.usable_width &&
           size.height + margin.height <= monitor.usable_height;
}

WindowSize standard_window_size(const MonitorInfo& monitor, WindowSize margin) {
    WindowSize largest = window_sizes.front();
    // The sizes ascend, so the last fit is the largest. For a usable 1920 x 1040 and a margin of
    // 16 x 39, 1280 x 960 fits with 999 in height, while 1440 x 1080 would need 1119.
    for (const WindowSize size : window_sizes)
        if (size_fits(size, monitor, margin)) largest = size;
    return largest;
}

} // namespace zvr::app
