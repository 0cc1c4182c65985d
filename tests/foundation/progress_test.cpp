/*
 * Checks that a cancel request waits through a step that forbids it and takes effect at the next
 * one that allows it.
 */
#include "foundation/progress.h"

#include <gtest/gtest.h>

namespace zvr::launcher {
namespace {

TEST(ProgressSink, KeepsACancelRequestForTheNextStepThatAllowsIt) {
    ProgressSink sink;
    sink.step("Moving", 10, Cancellable::no);
    sink.request_cancel();
    // Four already done plus three gives seven.
    EXPECT_TRUE(advance_or_stop(sink, 4)(3));
    EXPECT_EQ(sink.snapshot().done, 7U);

    EXPECT_THROW(sink.step("Copying", 20, Cancellable::yes), Cancelled);
    EXPECT_EQ(sink.snapshot().text, "Copying");
    EXPECT_EQ(sink.snapshot().done, 0U);
    EXPECT_THROW(sink.advance(1), Cancelled);
    // Reports the stop as false instead of throwing.
    EXPECT_FALSE(advance_or_stop(sink)(2));
}

} // namespace
} // namespace zvr::launcher
