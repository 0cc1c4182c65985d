/*
 * Checks and repairs the installation and removes versions and temporary files, reporting each
 * outcome as a message. verify() and repair() give their long part to begin(), together with a
 * shared result that the body fills on the job thread and the completion reads on the main thread.
 * A repair also yields the installation object that replaces the model's own. Removing a version
 * goes through attempt_change() instead, and temporary files are removed directly, without a job.
 */
#include "foundation/launcher_error.h"
#include "foundation/platform/folders.h"
#include "foundation/user_folders.h"
#include "model/model.h"
#include "model/repair_work.h"
#include "older_game/sources.h"

#include <utility>

namespace zvr::launcher {
namespace {

/// Empty when nothing is damaged.
std::string describe_damage(const CheckReport& report) {
    std::string text;
    for (const DamagedVersion& damaged : report.versions)
        text += version_label(damaged.component, damaged.version) + " has " +
                std::to_string(damaged.files.size()) + " damaged file(s). ";
    if (!report.entry_program_ok) text += "The start program is damaged. ";
    // Comes last, because this sentence ends without the space that separates the ones before it.
    if (!report.originals.intact())
        text += "The copy of your Brimholt files is damaged; repair will ask for the disc.";
    return text;
}

/// False when something could not be removed.
bool remove_cache(const std::filesystem::path& cache) {
    // Anything but a real folder is left alone and counts as removed, so a cache that was never
    // created causes no warning.
    return !platform::is_real_folder(cache) || platform::remove_tree(cache);
}

/// False when a download could not be removed.
bool remove_downloads(const std::filesystem::path& folder) {
    if (!platform::is_real_folder(folder)) return true;
    bool all_gone = true;
    for (const auto& entry : platform::list_folder(folder)) {
        // Only the ending decides: `a.zip`, `a.zip.part` and `a.zip.part.json` are removed, while
        // `notes.txt` stays and does not count as left over.
        const std::wstring name = entry.filename().wstring();
        if (!name.ends_with(L".zip") && !name.ends_with(L".part") && !name.ends_with(L".part.json")) continue;
        // It may have gone since the listing, which is just as good.
        if (!platform::remove_quietly(entry) && platform::path_exists(entry)) all_gone = false;
    }
    return all_gone;
}

} // namespace

void Model::verify() {
    // Without an open installation there is no record to check against, so the repair starts at
    // once.
    if (!installation) return repair();
    // Shared by the body and the completion. It needs no lock, because finish_work() joins the
    // thread before the completion reads it.
    const auto report = std::make_shared<CheckReport>();
    // The body gets a copy of the installation, because the main thread may close or replace the
    // model's own while the check runs.
    begin(
        Work::check,
        [&rules = config.rules, checked = *installation, report](ProgressSink& sink) {
            *report = check_installation(rules, checked, sink);
        },
        [this, report] { finish_check(std::move(*report)); }, [this] { verify(); });
}

void Model::finish_check(CheckReport&& report) {
    // Described before the report is moved away in the next line.
    const std::string damage = describe_damage(report);
    check_report = std::move(report);
    // The installation may have been closed while the check ran.
    if (installation) refresh_state();
    if (damage.empty())
        set_message(MessageSeverity::success, "Everything is in order.");
    else
        set_message(MessageSeverity::warning, damage, MessageAction::repair);
}

void Model::repair(const std::optional<std::filesystem::path>& source) {
    // Holds its own copy of `source`, so a later retry does not depend on the caller's argument.
    const Action again = [this, source] { repair(source); };
    // Names the folder and not the installation object, which is empty when the record could not
    // be read.
    RepairRequest request{.root = installation_folder, .channel = settings.channel};
    // The source is opened before the job begins, so an unsuitable one is reported immediately and
    // no repair starts.
    if (source && !attempt([&] { request.originals = open_source(config.rules, *source); }, again)) return;

    const auto outcome = std::make_shared<RepairOutcome>();
    begin(
        Work::repair,
        [&config = config, &log_file = log_file, request, outcome](ProgressSink& sink) {
            *outcome = run_repair(config, request, log_file, sink);
        },
        [this, outcome, again] {
            // The new installation has to be in place before refresh_state(), which reads it. The
            // old check report describes files from before the repair, so it is dropped.
            installation = std::move(outcome->installation);
            check_report.reset();
            refresh_state();
            report_repair(outcome->result, again);
        },
        again);
}

// The first case that applies is reported: needed originals hide the entries of `not_repaired`,
// and of those only the first is named.
void Model::report_repair(const RepairResult& result, Action again) {
    if (result.originals_needed)
        set_message(MessageSeverity::warning,
                    "Your Brimholt files are needed once more. Insert the disc, or choose its ISO image or "
                    "the folder that holds them.",
                    MessageAction::choose_originals);
    else if (result.not_repaired.empty())
        set_message(MessageSeverity::success, "Repair finished. Your drivers and saves are untouched.");
    else
        set_message(MessageSeverity::error,
                    "Could not repair " + result.not_repaired.front() +
                        " from this computer. Connect to the internet and try again, or run the setup "
                        "program and choose this folder.",
                    MessageAction::try_again, std::move(again));
}

// `version` is a copy because attempt_change() reloads the record, into which a reference might
// point, and the name is used again in the message.
void Model::remove_version(std::string version) {
    if (installation && attempt_change([&] { installation->remove_version(Component::game, version); }))
        set_message(MessageSeverity::success, "Version " + version + " was removed.");
    refresh_plan();
}

void Model::remove_temporary_files() {
    // A cache that could not be removed does not stop the downloads from being tried, because
    // remove_downloads() stands to the left of the `&&`.
    bool all_gone = remove_cache(app::cache_folder(config.user_data_folder));
    // A work may be downloading.
    if (installation && work == Work::none)
        all_gone = remove_downloads(downloads_folder(installation->paths)) && all_gone;
    if (all_gone)
        set_message(MessageSeverity::success,
                    "Temporary files were removed. The game rebuilds what it needs.");
    else
        // Most often the running game, which keeps its cache open.
        set_message(MessageSeverity::warning,
                    "Some temporary files could not be removed. Another program may be using them.");
}

} // namespace zvr::launcher
