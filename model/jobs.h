#pragma once

#include "model/model.h"

#include <atomic>
#include <exception>
#include <thread>

// The Model's worker threads; for its own source files only. A thread sets `finished` last, and the main
// thread reads the results only after joining it. `worker` is the last member, so that destroying a job joins
// the thread before anything that it uses is gone.
namespace zvr::launcher {

struct Model::Job : ProgressSink {
    /// Starts `body` at once.
    Job(WorkFunction body, Action on_success, Action on_retry = {});

    Action completion;
    /// Goes behind "Try again" when the job fails.
    Action again;
    std::exception_ptr error;
    std::atomic<bool> finished = false;
    std::jthread worker;
};

struct Model::LookJob {
    /// Starts the look at once.
    LookJob(const DataRules& rules, LookRequest asked, SetupLook so_far);

    LookRequest request;
    SetupLook result;
    std::atomic<bool> finished = false;
    std::jthread worker;
};

} // namespace zvr::launcher
