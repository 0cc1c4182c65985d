#pragma once

#include "foundation/bytes.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A child started with "--ready-signal FILE" appends one line to that file for each step of its start:
// a state word and an optional detail. Its parent reads the whole file from time to time.
namespace zvr::app {

inline constexpr std::uint64_t max_signal_file_size = 64 * KiB;

enum class SignalState { pending, starting, ready, failed, exited };

struct SignalReport {
    /// Of the last recognised line; pending when there is none.
    SignalState state = SignalState::pending;
    bool was_ready = false;
    std::string detail;
    /// Of the last "ready" line.
    std::string ready_detail;
};

/// Opens for appending. A file that cannot be opened gives a stream that is not open.
std::ofstream open_signal_file(const std::filesystem::path& path);

/// Appends one line and flushes, or does nothing when `out` is not open. The detail is cut after 2,000
/// bytes, possibly inside a character.
void write_signal(std::ofstream& out, SignalState state, std::string_view detail = {});

/// Skips unknown lines, and a last line that is still being written.
SignalReport read_signal(std::string_view text);

} // namespace zvr::app
