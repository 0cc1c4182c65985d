/*
 * Runs one long operation on its own thread and hands the outcome back to the main thread. begin()
 * creates the job, whose thread runs the body, keeps what it throws and sets `finished`. poll()
 * then calls finish_work(), which joins the thread and runs the completion or reports the error.
 */
#include "model/jobs.h"
#include "model/model.h"

#include <utility>

namespace zvr::launcher {

Model::Job::Job(WorkFunction body, Action on_success, Action on_retry)
    : completion(std::move(on_success)), again(std::move(on_retry)) {
    worker = std::jthread([this, run = std::move(body)] {
        try {
            run(*this);
        } catch (...) {
            error = std::current_exception();
        }
        // Set last, after any error is stored, because poll() takes it as the sign to collect the
        // job.
        finished = true;
    });
}

void Model::begin(Work kind, WorkFunction body, Action completion, Action again) {
    if (!idle()) return;
    clear_message();
    job = std::make_unique<Job>(std::move(body), std::move(completion), std::move(again));
    work = kind;
}

void Model::finish_work() {
    // The job is moved out and `work` cleared before the completion runs, so the completion may
    // begin another work.
    const auto ended = std::move(job);
    ended->worker.join();
    work = Work::none;
    if (!ended->error) return ended->completion();

    // The work had an installation object of its own, and may have changed the disk before it failed.
    if (!installation_folder.empty() && has_record(installation_folder))
        open_installation(installation_folder);
    // Reported after the reopening, whose own message would otherwise cover the error.
    report_error(ended->error, std::move(ended->again));
}

Progress Model::progress() const {
    return job ? job->snapshot() : Progress{};
}

void Model::cancel() {
    if (job) job->request_cancel();
    if (session && installation && session->phase == SessionPhase::starting) cancel_game_start();
}

bool Model::cancel_requested() const {
    return job && job->is_cancel_requested();
}

} // namespace zvr::launcher
