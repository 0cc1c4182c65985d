#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace zvr::launcher {

/// Ends a long operation after a cancel request. It has no base, so that no handler for std::exception
/// mistakes it for a failure; a handler that catches everything and goes on must rethrow it.
class Cancelled {};

enum class Cancellable : bool { no, yes };

struct Progress {
    std::string text;
    std::uint64_t done = 0;
    /// 0 when no total is known.
    std::uint64_t total = 0;
    bool cancellable = false;
};

/// How one long operation tells its progress and learns of a cancel request. Any thread may call.
///
/// A request is never taken back: one that arrives during a step that cannot be cancelled ends the next
/// step that can.
class ProgressSink {
public:
    /// Begins a step with nothing done, then checks for a cancel.
    void step(std::string text, std::uint64_t total, Cancellable cancellable);

    /// Sets the amount done so far in this step, then checks for a cancel.
    void advance(std::uint64_t done);

    /// Throws Cancelled when a cancel was requested and the current step allows it.
    void check_cancelled() const;

    void request_cancel();
    bool is_cancel_requested() const;

    Progress snapshot() const;

private:
    mutable std::mutex mutex;
    Progress progress;
    std::atomic<bool> cancel_requested = false;
};

/// A progress callback for the platform's copies and hashes: advances `sink` to `base` plus the bytes
/// done, and answers a cancel with false, so that a copy removes its file. When the operation then comes
/// back empty, throw Cancelled.
std::function<bool(std::uint64_t)> advance_or_stop(ProgressSink& sink, std::uint64_t base = 0);

} // namespace zvr::launcher
