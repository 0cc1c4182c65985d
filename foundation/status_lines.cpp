/*
 * Carries start-up progress between two processes as lines of text, written by one and read by the
 * other. Both sides share one word table. Reading folds the complete lines in order into one
 * report, where the latest state wins but a "ready" once seen is kept.
 */
#include "foundation/status_lines.h"

#include "foundation/text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zvr::app {
namespace {

constexpr std::size_t max_detail_size = 2000;
// Indexed by the value of SignalState, so the order must match the enum's.
constexpr std::array<std::string_view, 5> state_words{"pending", "starting", "ready", "failed", "exited"};

std::optional<SignalState> state_named(std::string_view word) {
    using enum SignalState;
    // A line "pending" is skipped like an unknown word.
    for (const auto state : {starting, ready, failed, exited})
        if (word == state_words[static_cast<std::size_t>(state)]) return state;
    return std::nullopt;
}

void take_line(SignalReport& report, std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto blank = line.find(' ');
    const auto state = state_named(line.substr(0, blank));
    if (!state) return;
    report.state = *state;
    report.detail = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    if (*state != SignalState::ready) return;
    report.was_ready = true;
    report.ready_detail = report.detail;
}

} // namespace

std::ofstream open_signal_file(const std::filesystem::path& path) {
    return std::ofstream(path, std::ios::binary | std::ios::app);
}

void write_signal(std::ofstream& out, SignalState state, std::string_view detail) {
    if (!out.is_open()) return;
    std::string line(state_words[static_cast<std::size_t>(state)]);
    if (!detail.empty()) line.append(" ").append(detail.substr(0, max_detail_size));
    // A line break in the detail would be read as the start of another status line.
    std::ranges::replace_if(line, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out << line + '\n' << std::flush;
}

SignalReport read_signal(std::string_view text) {
    // Even an empty text gives one piece, so there is one to drop.
    auto lines = split(text, '\n');
    lines.pop_back(); // What follows the last line feed is still being written.
    SignalReport report;
    for (const auto line : lines)
        take_line(report, line);
    return report;
}

} // namespace zvr::app
