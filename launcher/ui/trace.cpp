#include "launcher/ui/trace.h"

#include <imgui_internal.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zvr::launcher::ui {
namespace {

std::filesystem::path trace_path;
std::string frame_records;
std::string last_snapshot;
PointerTracing pointer_tracing = PointerTracing::off;
/// In this frame.
std::string hovered_control;
std::string active_control;
/// The windows of this frame whose controls were left out, each once.
std::vector<std::string> hidden_windows;

std::string on_one_line(std::string_view text) {
    std::string line(text);
    std::ranges::replace(line, '\t', ' ');
    std::ranges::replace(line, '\n', ' ');
    return line;
}

// Not write_file_atomic: a frame can afford neither its flush nor its retries.
void replace_trace_file(const std::string& snapshot) {
    std::filesystem::path fresh = trace_path;
    fresh += ".new";
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << snapshot;
    out.close();
    std::error_code ignored;
    if (out) std::filesystem::rename(fresh, trace_path, ignored);
}

// Dear ImGui hides a child window that fits its content in the frame in which it appears, until it knows its
// size, and the next frame looks for the window under the pointer only among those shown: a click there would
// go to the window behind. A window that is hidden only because it is scrolled out of sight stays in the
// trace, so that a reader can scroll to it.
const ImGuiWindow* window_appearing_hidden() {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    for (const ImGuiWindow* window = context ? context->CurrentWindow : nullptr; window;
         window = window->ParentWindow) {
        if (window->Hidden && window->Appearing) return window;
    }
    return nullptr;
}

// A reader that judges what a page lacks must know that this frame does not show all of it.
void note_left_out(const ImGuiWindow& window) {
    std::string name = on_one_line(window.Name);
    if (std::ranges::find(hidden_windows, name) == hidden_windows.end())
        hidden_windows.push_back(std::move(name));
}

std::string hidden_lines() {
    std::string lines;
    for (const std::string& name : std::exchange(hidden_windows, {}))
        lines += "hidden\t" + name + '\n';
    return lines;
}

void note_pointer_on(std::string_view text) {
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    const ImGuiID item = context.LastItemData.ID;
    if (item == 0) return;
    if (context.HoveredId == item) hovered_control = on_one_line(text);
    if (context.ActiveId == item) active_control = on_one_line(text);
}

} // namespace

void set_trace_path(const std::filesystem::path& path) {
    trace_path = path;
    last_snapshot.clear();
}

void trace_widget(std::string_view kind, std::string_view text, ImVec2 min, ImVec2 max, bool enabled) {
    if (trace_path.empty()) return;
    if (const ImGuiWindow* hidden = window_appearing_hidden()) {
        note_left_out(*hidden);
        return;
    }
    if (pointer_tracing == PointerTracing::on) note_pointer_on(text);
    std::ostringstream record;
    record << kind << '\t' << (enabled ? "on" : "off") << '\t' << min.x << ' ' << min.y << ' ' << max.x << ' '
           << max.y << '\t' << on_one_line(text) << '\n';
    frame_records += record.view();
}

void set_pointer_tracing(PointerTracing tracing) {
    pointer_tracing = tracing;
}

void trace_pointer() {
    if (trace_path.empty() || pointer_tracing == PointerTracing::off) return;
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    std::ostringstream record;
    record << "pointer\t" << context.IO.MousePos.x << ' ' << context.IO.MousePos.y << '\t'
           << (context.HoveredWindow ? on_one_line(context.HoveredWindow->Name) : "") << '\t'
           << std::exchange(hovered_control, {}) << '\t' << std::exchange(active_control, {}) << '\n';
    frame_records += record.view();
}

void write_trace_frame(std::string_view page_id, float pixel_density) {
    if (trace_path.empty()) return;
    std::string snapshot = "page\t" + std::string(page_id) + '\t' + std::to_string(pixel_density) + '\n' +
                           std::exchange(frame_records, {}) + hidden_lines();
    if (snapshot == last_snapshot) return;
    last_snapshot = std::move(snapshot);
    replace_trace_file(last_snapshot);
}

} // namespace zvr::launcher::ui
