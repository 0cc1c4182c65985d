#include "foundation/status_lines.h"

#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    const std::string_view text = text_of(input);
    const app::SignalReport report = app::read_signal(text);
    require(report.was_ready || (report.state != app::SignalState::ready && report.ready_detail.empty()));
    require(report.detail.find('\n') == std::string::npos);

    // The file is read while it grows, and a "ready" that has been seen must not go away again.
    require(report.was_ready || !app::read_signal(text.substr(0, text.size() / 2)).was_ready);
}
