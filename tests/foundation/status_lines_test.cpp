/*
 * Checks the small line format in which a program's state is written to a signal file and read
 * back. The reader works on the whole text and the writer appends to an open file.
 */
#include "foundation/status_lines.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace zvr::app {
namespace {

using enum SignalState;

TEST(StatusLines, ReportTheLastWholeLineThatIsUnderstood) {
    // A last line without a line break may still be in the middle of being written, so \"fail\" is
    // ignored and \"ready\" remains. The detail given with \"ready\" outlives a later failure.
    const std::pair<const char*, SignalReport> cases[] = {
        {"", {}},
        {"READY\npending\n\nready", {}},
        {"starting\nready window\nfail", {ready, true, "window", "window"}},
        {"ready window\r\nfailed no  picture\n", {failed, true, "no  picture", "window"}},
        {"starting now\nexited \n", {exited, false, "", ""}},
    };
    for (const auto& [text, expected] : cases) {
        const auto report = read_signal(text);
        EXPECT_EQ(std::tie(report.state, report.was_ready, report.detail, report.ready_detail),
                  std::tie(expected.state, expected.was_ready, expected.detail, expected.ready_detail))
            << text;
    }
}

TEST(StatusLines, AreAppendedOneForEachCallAndCanBeReadAtOnce) {
    const test::TempFolder temp;
    test::write_text(temp / "a.signal", "earlier\n");
    auto out = open_signal_file(temp / "a.signal");
    write_signal(out, starting);
    // Line breaks turn into spaces, so the detail cannot forge a second line. It is cut at 2,000
    // characters: 11 before the x's and 1,989 of them.
    write_signal(out, failed, "one\r\nready " + std::string(2500, 'x'));
    EXPECT_EQ(test::read_text(temp / "a.signal"),
              "earlier\nstarting\nfailed one  ready " + std::string(1989, 'x') + '\n');
}

} // namespace
} // namespace zvr::app
