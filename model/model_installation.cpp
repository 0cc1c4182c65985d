/*
 * Chooses the installation folder, opens its record and derives `state` from what is on disk. A
 * configured or remembered folder goes to open_installation(), which ends an unconfirmed game
 * trial if no game holds the lock, and then to refresh_state(). Confirming, pruning and switching
 * versions go through attempt_change(), which takes the install lock and reloads the record first.
 * A pending game version is tried once the window is shown, after a session, and from poll() while
 * it waits for a game to end.
 */
#include "foundation/launcher_error.h"
#include "foundation/platform/paths.h"
#include "installation/version_files.h"
#include "model/model.h"
#include "older_game/stored_copy.h"
#include "updates/switch_versions.h"

namespace zvr::launcher {
namespace {

/// Kept of each component, beside its active, previous and pending version.
constexpr std::size_t spare_versions = 1;

} // namespace

void Model::find_installation() {
    missing_folder.clear();
    // A configured folder wins over the remembered ones, even in setup mode. It is not tested for
    // a record first: if opening throws, the state becomes `damaged`.
    if (!config.installation_folder.empty()) return open_installation(config.installation_folder);

    const auto remembered = find_remembered_folder();
    if (setup_mode()) {
        state = InstallationState::none;
        set_destination(remembered.value_or(default_installation_folder()));
    } else if (remembered) {
        open_installation(*remembered);
    } else {
        state = missing_folder.empty() ? InstallationState::none : InstallationState::missing;
    }
}

std::optional<std::filesystem::path> Model::find_remembered_folder() {
    // The order of the list decides. With a lost folder A before a good folder B, B is returned
    // and A becomes `missing_folder`; further lost folders are not noted.
    for (const std::string& text : settings.installations) {
        auto folder = platform::from_utf8(text);
        if (has_record(folder)) return folder;
        if (missing_folder.empty()) missing_folder = folder;
    }
    return std::nullopt;
}

void Model::find_installation_again() {
    find_installation();
}

void Model::use_installation_folder(const std::filesystem::path& folder) {
    clear_message();
    // The folder itself is tested first, so a record there wins over one in the product folder
    // beneath it.
    const auto root = has_record(folder) ? folder : folder / product_folder_name;
    if (!has_record(root))
        return set_message(MessageSeverity::error, "Zorvane Racing is not installed in that folder.",
                           MessageAction::choose_folder);
    open_installation(root);
    // Runs even when opening ended as `damaged`: the folder does hold a record, and the next start
    // should find it again.
    remember_installation_folder();
}

void Model::remember_installation_folder() {
    remember_installation(settings, installation_folder);
    save_settings();
}

void Model::open_installation(const std::filesystem::path& folder) {
    // Copied before the old installation is destroyed, because `folder` may refer into it. From
    // here on only the member is used.
    installation_folder = folder;
    installation.reset();
    // No message for a record that cannot be read: this state already leads the player to the repair.
    state = InstallationState::damaged;
    // Either failure leaves `installation` empty and the state `damaged`, so code that runs after
    // opening has to test `installation` before using it.
    try {
        installation = Installation::open({installation_folder});
    } catch (const LauncherError& error) {
        return log(error.detail);
    } catch (const std::exception& error) {
        return log(error.what());
    }
    // A game that holds the lock may be the very version on trial, so its trial is left alone. The
    // rollback comes before refresh_state(), which must judge the version that is active
    // afterwards.
    if (!game_lock_held(installation->paths)) roll_back_unconfirmed_game();
    refresh_state();
}

void Model::close_installation() {
    state = InstallationState::none;
    installation.reset();
    clear_message();
}

void Model::roll_back_unconfirmed_game() {
    if (const auto failed = end_game_trial(Force::no))
        set_message(MessageSeverity::warning, "Version " + *failed +
                                                  " did not start properly. You are back on version " +
                                                  active_game_version() + ".");
}

// Needs an open installation, which it uses without a test. The first condition that applies
// decides: an unfinished setup is `partial` even when its files are damaged too.
void Model::refresh_state() {
    const InstallationRecord& record = installation->record;
    if (!record.complete)
        state = InstallationState::partial;
    else if (!record.find_version(Component::game, record.game.active) || !active_version_intact())
        state = InstallationState::damaged;
    else if (!quick_check(config.rules, installation->paths).intact())
        state = InstallationState::originals_damaged;
    else
        state = InstallationState::ready;
    log("state " + std::to_string(static_cast<int>(state)) + ", game " + record.game.active);
}

// A missing manifest, a file listed by verify_files() and a standard exception all count as not
// intact, so an unreadable folder becomes a state instead of an error.
bool Model::active_version_intact() const {
    if (!installation) return false;
    try {
        const auto folder = installation->active_folder(Component::game);
        const auto manifest = read_folder_manifest(folder);
        ProgressSink unwatched;
        return manifest && verify_files(*manifest, folder, unwatched).empty();
    } catch (const std::exception&) {
        return false;
    }
}

bool Model::attempt_change(const Action& change) {
    return attempt([&] {
        const auto lock = installation->lock_for_change();
        // Another process may have changed the record since it was opened. Reloading under the
        // lock keeps `change` from working on, and saving, an outdated copy.
        installation->load_record();
        change();
    });
}

void Model::on_window_shown() {
    if (!installation || config.installation_folder.empty()) return;
    attempt_change([this] {
        confirm_this_launcher();
        installation->prune_versions(spare_versions);
    });
    apply_pending_version();
    if (settings.check_on_start) check_updates();
    // The settings are written only when this folder does not already head the list, not at every
    // start.
    if (settings.installations.empty() ||
        settings.installations.front() != platform::to_utf8(installation_folder))
        remember_installation_folder();
}

void Model::confirm_this_launcher() {
    // A launcher that the entry program fell back to proves nothing about the active one.
    if (installation->record.launcher.active != config.launcher_version) return;
    installation->mark_active_good(Component::launcher);
    // An entry program that could not be placed does not fail the change; it is only logged.
    if (!installation->place_entry_program()) log("entry point is in use");
}

void Model::apply_pending_version() {
    // Cleared first, so that poll() stops trying unless the switch below is refused again because
    // of a running game.
    awaiting_game_end = false;
    if (!installation || game_running()) return;
    // A copy, because attempt_change() reloads the record and the name is still needed for the
    // message.
    const std::string version = installation->record.pending_game;
    if (version.empty() || !installation->record.find_version(Component::game, version)) return;

    // The switch's own refusal tells whether the game runs: a test beforehand could miss a game that
    // starts just after it, and the refusal keeps the version waiting.
    auto result = SwitchResult::done;
    const bool failed = !attempt_change([&] {
        if (config.before_pending_switch) config.before_pending_switch();
        result = switch_game_version_or_wait(*installation, version, saves_path());
    });
    awaiting_game_end = !failed && result == SwitchResult::game_running;
    if (awaiting_game_end) return;
    // attempt_change() has already reported the error, and that message stays unless giving up
    // fails as well.
    if (failed)
        give_up_pending_version();
    else
        set_message(MessageSeverity::success, "Version " + version + " is ready to play.");
    refresh_state();
    refresh_plan();
}

void Model::give_up_pending_version() {
    attempt_change([this] {
        installation->record.pending_game.clear();
        installation->save_record();
    });
}

} // namespace zvr::launcher
