/*
 * Builds the launcher's state at start-up and, once a frame, collects on the main thread what the
 * workers and the game session have finished.
 */
#include "model/model.h"

#include "model/jobs.h"

#include <utility>

namespace zvr::launcher {

Model::Model(Config&& start_up)
    : config(std::move(start_up)), log_file(config.user_data_folder, config.clock) {
    // Read before find_installation(), which walks `settings.installations` when the configuration
    // names no folder.
    settings = read_settings(config.user_data_folder);
    load_picture_settings();
    if (config.has_update_service()) update_state = UpdateState::not_checked;
    measure_space_needed();
    find_installation();
}

Model::~Model() {
    // Both jobs are asked to stop before the members' destructors join the first thread, so the
    // waits overlap.
    if (job) job->request_cancel();
    if (update_job) update_job->request_cancel();
}

void Model::poll() {
    if (job && job->finished) finish_work();
    if (update_job && update_job->finished) finish_update_check();
    if (look && look->finished) finish_look();
    if (session) finish_session();
    // Comes after finish_session(), so a session that ended in this frame no longer keeps idle()
    // false.
    if (awaiting_game_end && idle() && game_lock_free()) apply_pending_version();
}

void Model::save_settings() {
    try {
        write_settings(config.user_data_folder, settings);
    } catch (const std::exception& error) {
        log(error.what());
    }
}

} // namespace zvr::launcher
