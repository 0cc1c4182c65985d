/*
 * Shares the progress of one operation between the thread that works and those that watch or
 * cancel it. The worker stores its state under the mutex and then checks for a cancel, which
 * reaches it as an exception; the request itself is an atomic flag and takes no lock.
 */
#include "foundation/progress.h"

#include <utility>

namespace zvr::launcher {

void ProgressSink::step(std::string text, std::uint64_t total, Cancellable cancellable) {
    {
        // The lock must end before check_cancelled(), which takes the same non-recursive mutex.
        const std::scoped_lock lock(mutex);
        progress = {.text = std::move(text), .total = total, .cancellable = cancellable == Cancellable::yes};
    }
    check_cancelled();
}

void ProgressSink::advance(std::uint64_t done) {
    {
        const std::scoped_lock lock(mutex);
        progress.done = done;
    }
    check_cancelled();
}

void ProgressSink::check_cancelled() const {
    const std::scoped_lock lock(mutex);
    if (cancel_requested && progress.cancellable) throw Cancelled{};
}

void ProgressSink::request_cancel() {
    cancel_requested = true;
}

bool ProgressSink::is_cancel_requested() const {
    return cancel_requested;
}

Progress ProgressSink::snapshot() const {
    const std::scoped_lock lock(mutex);
    return progress;
}

std::function<bool(std::uint64_t)> advance_or_stop(ProgressSink& sink, std::uint64_t base) {
    // The sink is held by reference and must outlive the callback.
    return [&sink, base](std::uint64_t done) {
        try {
            sink.advance(base + done);
            return true;
        } catch (const Cancelled&) {
            return false;
        }
    };
}

} // namespace zvr::launcher
