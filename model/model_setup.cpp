/*
 * Looks at the source and destination chosen for the setup, one look at a time on a worker thread,
 * and then starts the install. Choices enter through queue_look; next_look starts the front one on
 * a copy of `setup`, and finish_look joins the thread, takes its result over and starts the next.
 * An install request waits for the queue to drain, so that start_install acts on the newest
 * verdicts.
 */
#include "installation/setup.h"
#include "model/jobs.h"
#include "model/model.h"
#include "older_game/sources.h"

#include <utility>

namespace zvr::launcher {

Model::LookJob::LookJob(const DataRules& rules, LookRequest asked, SetupLook so_far)
    : request(std::move(asked)), result(std::move(so_far)) {
    // The thread writes into this job through `this`, so the job must stay at one address while it
    // runs; next_look holds it by pointer. `finished` is set last, after the result is complete.
    worker = std::jthread([this, rules] {
        take_look(rules, result, request);
        finished = true;
    });
}

void Model::measure_space_needed() {
    // A first figure from the two original files alone. It stands outside setup mode, and also
    // when a manifest cannot be read, since the better one is assigned only at the end.
    setup.space_needed = config.rules.program.size + config.rules.data.size;
    if (!setup_mode()) return;
    attempt([this] {
        std::vector<VersionManifest> manifests;
        std::uint64_t package_bytes = 0;
        for (const PackageLocation& package : config.setup_packages) {
            manifests.push_back(read_package_manifest(package));
            package_bytes += package.size;
        }
        setup.space_needed = space_needed(config.rules, manifests, package_bytes);
    });
}

std::vector<std::filesystem::path> Model::look_for_discs() const {
    return find_discs(config.rules);
}

void Model::set_source(const std::filesystem::path& source) {
    // The same source is looked at again if it gave no originals last time, so a player can retry
    // after inserting the disc.
    if (last_source != source || !setup.originals) queue_look({.source = source});
}

void Model::set_destination(const std::filesystem::path& folder) {
    if (last_destination != folder || !setup.destination) queue_look({.destination = folder});
}

void Model::queue_look(LookRequest&& request) {
    // Only the newest request counts as a repeat. With A running and B queued, a second A is
    // queued too, because the last choice has to win.
    const bool just_asked =
        look_queue.empty() ? look && look->request == request : look_queue.back() == request;
    if (!just_asked) look_queue.push_back(std::move(request));
    next_look();
}

void Model::next_look() {
    if (look || look_queue.empty()) return;
    // The job copies `setup` here, before the fields below are cleared. A look at a new source can
    // thus still find the known destination and judge it again.
    look = std::make_unique<LookJob>(config.rules, std::move(look_queue.front()), setup);
    look_queue.erase(look_queue.begin());

    // Until the look has ended, the pages must not show the verdict on the choice before.
    if (look->request.source) {
        setup.originals.reset();
        setup.source_problem.clear();
    }
    if (look->request.destination) {
        setup.destination.reset();
        setup.destination_problem.clear();
    }
}

void Model::finish_look() {
    // Moving the job out empties `look`; otherwise next_look would return without starting
    // anything.
    const auto ended = std::move(look);
    ended->worker.join();
    // The look began with a copy of `setup`, and an install may have finished since.
    ended->result.setup_finished = setup.setup_finished;
    setup = std::move(ended->result);
    if (ended->request.source) last_source = ended->request.source;
    if (ended->request.destination) last_destination = ended->request.destination;

    next_look();
    // The flag is read and cleared only when no further look has started, so a request survives
    // until the last one ends.
    if (!look && std::exchange(install_requested, false)) start_install();
}

void Model::request_install() {
    if (!look && setup.allows_install()) {
        // The disc may have left the drive, or the disk filled up, since the last look.
        LookRequest both{.destination = setup.destination->folder};
        if (setup.originals) both.source = setup.source;
        queue_look(std::move(both));
    }
    // With no look under way the setup does not allow an install, and the request is dropped
    // instead of firing later.
    install_requested = look_running();
}

void Model::start_install() {
    if (!setup.allows_install() || !idle()) return;
    installation_folder = setup.destination->folder;
    const InstallRequest request{.destination = *setup.destination,
                                 .originals = setup.originals,
                                 .packages = config.setup_packages,
                                 .user_data = config.user_data_folder};
    const auto installed = std::make_shared<std::optional<Installation>>();
    begin(
        Work::install,
        [&config = config, request, installed](ProgressSink& sink) {
            *installed = run_install(config.rules, request, config.probe, sink);
        },
        [this, installed] {
            installation = std::move(*installed);
            setup.setup_finished = true;
            remember_installation_folder();
            refresh_state();
        },
        [this] { request_install(); });
}

} // namespace zvr::launcher
