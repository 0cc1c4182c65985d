#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace zvr::launcher {

/// Where the launcher speaks when it has no window.
struct Console {
    std::ostream& out;
    std::ostream& err;
    /// Puts a fatal error before the player.
    std::function<void(const std::string&)> show_error;
};

/// The launcher's whole life; the result is its exit code. `command_line` is UTF-8, without the program.
///
/// A fatal error goes to `err` and into the status file. It is also shown, unless the program that reads that
/// file is still waiting for "ready" and will show it itself.
int run(const std::vector<std::string>& command_line, const Console& console);

} // namespace zvr::launcher
