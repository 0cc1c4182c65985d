/*
 * Carries out a repair, first with local means and then with downloads. run_repair opens or
 * rebuilds the installation, takes the lock, and passes the report of the check both to the local
 * repair and to fetch_lost_packages. The two halves share the `not_repaired` list: what the first
 * leaves there decides whether the service is asked, and a label is struck off once its item is
 * back.
 */
#include "model/repair_work.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/folders.h"
#include "updates/install_releases.h"

#include <algorithm>
#include <utility>

namespace zvr::launcher {
namespace {

/// The record of a setup that never finished names no active versions, so a check would find nothing to
/// restore. It is as good as none.
Installation open_or_rebuild(const app::InstallationPaths& paths) {
    try {
        Installation installation = Installation::open(paths);
        if (installation.record.complete) return installation;
    } catch (const LauncherError&) { // NOLINT(bugprone-empty-catch): rebuilding is the answer to it.
    }
    // Reached both when opening failed and when the record was read but is not complete.
    return Installation::rebuild_from_packages(paths);
}

std::optional<Release> release_of(const DamagedVersion& damaged, const UpdateCheck& check,
                                  const UpdateService& service) {
    const auto releases = releases_for(check, damaged.component, service.target);
    const auto found = std::ranges::find(releases, damaged.version, &Release::version);
    if (found == releases.end()) return std::nullopt;
    // Handed out as a copy, because the list it was found in ends with this function.
    return *found;
}

void place_entry_program(RepairOutcome& outcome) {
    auto& not_repaired = outcome.result.not_repaired;
    // Any earlier entry goes first, so that the label is listed at most once and tells how this
    // latest attempt went.
    std::erase(not_repaired, start_program_label);
    if (!outcome.installation.place_entry_program()) not_repaired.emplace_back(start_program_label);
}

void fetch_lost_packages(const Model::Config& config, Channel channel, const CheckReport& report,
                         RepairOutcome& outcome, ProgressSink& sink) {
    Installation& installation = outcome.installation;
    const UpdateService& service = *config.update_service;
    const auto client = config.http_client_factory();
    const UpdateCheck check =
        check_for_updates(installation.paths.root, *client, service, channel, config.clock(), sink);

    for (const DamagedVersion& damaged : report.versions) {
        // A version whose package is still usable needs no download. An expired check skips every
        // download but does not leave the function, so the entry program is still placed below.
        if (damaged.package_usable || check.expired) continue;
        const auto release = release_of(damaged, check, service);
        if (!release) continue;
        download_release(installation, *release, service, *client, sink);
        install_download(installation, *release, config.probe, sink);
        // Struck off only after both the download and the install have returned. If either throws,
        // this version stays listed and the remaining ones are not tried.
        std::erase(outcome.result.not_repaired, version_label(damaged.component, damaged.version));
    }
    // Its copy may only just have come back, with the launcher.
    place_entry_program(outcome);
}

} // namespace

RepairOutcome run_repair(const Model::Config& config, const RepairRequest& request, LogFile& log,
                         ProgressSink& sink) {
    RepairOutcome outcome{.installation = open_or_rebuild({request.root})};
    // A reference, so that the lock, the repairs and the saved record all concern the object that
    // is returned.
    Installation& installation = outcome.installation;
    // Nothing but the setup would bring a deleted one back.
    platform::create_folders(locks_folder(installation.paths));
    const auto lock = installation.lock_for_change();

    const CheckReport report = check_installation(config.rules, installation, sink);
    outcome.result =
        repair_installation(config.rules, installation, report, request.originals, config.probe, sink);
    if (!outcome.result.not_repaired.empty() && config.has_update_service()) {
        try {
            fetch_lost_packages(config, request.channel, report, outcome, sink);
        } catch (const LauncherError& error) {
            log.write(log_text(error), request.root);
        }
    }
    // Also reached after a service error was caught above, so the local repairs and the versions
    // already fetched are still recorded.
    installation.save_record();
    return outcome;
}

} // namespace zvr::launcher
