/*
 * Draws the pages' texts and spacing and measures what fits on a line. Titles, headings, body
 * texts and facts all end in wrapped_text, which sets colour and wrapping for that one text; some
 * are then reported to the trace from the rectangle of the item drawn last. Sizes are mostly given
 * at scale 1 and scaled here.
 */
#include "launcher/ui/layout.h"

#include "foundation/bytes.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/trace.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zvr::launcher::ui {
namespace {

constexpr float longest_text_line = 640;
constexpr float fact_value_column = 170;

// Colour 0 stands for the palette's text colour. The default width is worked out anew at each
// call, from where the cursor is then.
void wrapped_text(std::string_view words, ImU32 color = 0, float width = ImGui::GetContentRegionAvail().x) {
    const auto ink = with_color(ImGuiCol_Text, color != 0 ? color : palette().text);
    const auto wrapping = with_wrapping(width);
    // Passing the end lets a view that is not null-terminated be drawn.
    ImGui::TextUnformatted(words.data(), words.data() + words.size());
}

void trace_last_item(std::string_view kind, std::string_view words) {
    // Must directly follow the text it reports, as any later item would replace the rectangle.
    trace_widget(kind, words, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// The value goes below its name when the name reaches into the column, or the window leaves it no room.
bool has_room_for_value_column() {
    // Measured from the window's left edge, as SameLine does. At scale 1, in a window at 0 whose
    // content ends at 500, a name that ends at 150 leaves room (158 <= 170 and 340 <= 500); one
    // that ends at 165 does not.
    const float column = ImGui::GetWindowPos().x + scaled(fact_value_column);
    const float right_edge = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    return ImGui::GetItemRectMax().x + scaled(8) <= column &&
           column + scaled(fact_value_column) <= right_edge;
}

} // namespace

void title(std::string_view words) {
    const auto font = with_font(Face::display, 38);
    wrapped_text(words);
    trace_last_item("title", words);
}

void heading(std::string_view words) {
    gap(8);
    const auto font = with_font(Face::condensed, 23);
    wrapped_text(words);
}

void text(std::string_view words, ImU32 color) {
    wrapped_text(words, color, width_up_to(longest_text_line));
    trace_last_item("text", words);
}

void label(std::string_view words, std::string_view note) {
    gap(4);
    {
        // The block ends the semibold font before the note is drawn.
        const auto font = with_font(Face::semibold, body_text_size);
        wrapped_text(words);
    }
    if (!note.empty()) text(note, palette().muted);
}

void fact(std::string_view name, std::string_view value, ImU32 color) {
    {
        const auto font = with_font(Face::medium, body_text_size);
        wrapped_text(name, palette().muted);
    }
    if (has_room_for_value_column())
        ImGui::SameLine(scaled(fact_value_column));
    else
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y);
    const auto font = with_font(Face::semibold, body_text_size);
    wrapped_text(value, color);
    // The words hold both parts, but the rectangle is that of the value alone.
    trace_last_item("fact", std::string(name) + ": " + std::string(value));
}

void separator() {
    gap(4);
    ImGui::Separator();
    gap(4);
}

void gap(float height) {
    // The style's item spacing comes on top of this height.
    ImGui::Dummy(scaled(0, height));
}

void same_line_or_wrap(float width) {
    ImGui::SameLine();
    // What is left can be measured only once the cursor is back on the line. `width` is in real
    // pixels, not at scale 1.
    if (width > ImGui::GetContentRegionAvail().x) ImGui::NewLine();
}

float width_up_to(float limit) {
    return std::min(ImGui::GetContentRegionAvail().x, scaled(limit));
}

std::string format_size(std::uint64_t bytes) {
    const double megabytes = static_cast<double>(bytes) / MiB;
    std::array<char, 32> words{};
    // The limits are tested before rounding: 9.96 still prints as "10.0 MB". Whole megabytes go up
    // to 10239, and 10240 becomes "10 GB".
    if (megabytes < 10)
        std::snprintf(words.data(), words.size(), "%.1f MB", megabytes);
    else if (megabytes < 10 * 1024)
        std::snprintf(words.data(), words.size(), "%.0f MB", megabytes);
    else
        std::snprintf(words.data(), words.size(), "%.0f GB", megabytes / 1024);
    return words.data();
}

std::string size_label(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace zvr::launcher::ui
