#pragma once

#include "foundation/progress.h"
#include "installation/installation.h"
#include "installation/repair.h"
#include "installation/save_backups.h"
#include "model/display_settings.h"
#include "model/game_session.h"
#include "model/launcher_settings.h"
#include "model/log.h"
#include "model/setup_look.h"
#include "older_game/rules.h"
#include "updates/check.h"
#include "updates/http_client.h"
#include "updates/plan.h"
#include "updates/service.h"
#include "updates/switch_versions.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvr::launcher {

/// The long operation that runs, one at a time, on the job thread.
enum class Work { none, install, check, repair, update };

enum class InstallationState {
    /// No installation is in use: a first start, or the setup.
    none,
    ready,
    /// A remembered folder has lost its record.
    missing,
    /// The setup never finished.
    partial,
    /// The record cannot be read, or the active game version is not whole.
    damaged,
    /// The copy of the older game's files is not whole.
    originals_damaged,
};

enum class UpdateState : std::uint8_t {
    no_service,
    not_checked,
    checking,
    up_to_date,
    /// The plan holds a release.
    available,
    // These three come with a sentence in `update_text`.
    note_only,
    expired,
    check_failed,
};

enum class MessageSeverity { info, success, warning, error };

/// What the banner offers beside its text.
enum class MessageAction {
    none,
    try_again,
    /// The older game's files have to be shown again.
    choose_originals,
    /// Another installation folder is needed.
    choose_folder,
    repair,
    show_backups,
    reset_picture,
};

/// The launcher's state, and everything the pages can do to it.
///
/// It belongs to the main thread, which calls `poll` once a frame to collect what the worker threads have
/// finished. An operation reports its failure as `message` and does not throw. Any operation may replace the
/// message, the plan, the session and the installation: keep no reference into them across a call. An
/// argument may be such a reference.
class Model {
public:
    struct Config {
        std::filesystem::path user_data_folder;
        /// The installation that this launcher runs from; empty when there is none.
        std::filesystem::path installation_folder;
        /// Not empty in setup mode.
        std::vector<PackageLocation> setup_packages;
        DataRules rules = canonical_rules();
        BuildInfoProbe probe = probe_build_info;
        /// Makes one client for each use, on a worker thread.
        std::function<std::unique_ptr<HttpClient>()> http_client_factory;
        std::optional<UpdateService> update_service;
        std::string launcher_version;
        /// Called from any thread. The update service needs one.
        Clock clock;
        /// Runs on the main thread, under the install lock, just before the switch to the pending game
        /// version. The switch itself still looks at the game before it backs up the saves, and is refused by
        /// one that starts during the backup. Tests start a game here; the launcher leaves it empty.
        std::function<void()> before_pending_switch;

        bool has_update_service() const { return update_service && http_client_factory; }
    };

    struct Message {
        MessageSeverity severity = MessageSeverity::info;
        std::string text;
        MessageAction action = MessageAction::none;

        bool operator==(const Message&) const = default;
    };

    using Action = std::function<void()>;
    using WorkFunction = std::function<void(ProgressSink&)>;

    /// Reads the settings and finds the installation. What goes wrong on the way becomes state.
    explicit Model(Config&& start_up);
    /// Cancels the worker threads and waits for them, reporting nothing. A game goes on running.
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    void poll();

    // ---- What the pages change themselves ----

    /// Follow a change with `save_display_settings`.
    app::DisplaySettings display_settings;
    /// Follow a change with `save_settings`.
    LauncherSettings settings;
    /// The pages may dismiss it.
    std::optional<Message> message;
    /// The player answered the update offer with "Later". The next check brings it back.
    bool update_dismissed = false;
    /// The frame loop ends after this frame.
    bool close_now = false;
    /// The entry program of `installation_folder` is started at shutdown.
    bool relaunch = false;

    // ---- What the pages only read ----

    const Config config;
    /// Why the picture settings were reset at start-up; empty when they were not.
    std::string picture_notice;
    InstallationState state = InstallationState::none;
    std::optional<Installation> installation;
    /// The folder opened last, even when that failed, or the destination of a started setup.
    std::filesystem::path installation_folder;
    /// The first remembered folder that no longer holds a record.
    std::filesystem::path missing_folder;
    SetupLook setup;
    Work work = Work::none;
    /// The game that this launcher started.
    std::optional<GameSession> session;
    /// Of the last check, until a repair.
    std::optional<CheckReport> check_report;
    UpdateState update_state = UpdateState::no_service;
    std::string update_text;
    /// The last check of this channel that succeeded.
    std::optional<UpdateCheck> update_check;
    /// What `update_now` would install.
    UpdatePlan plan;

    bool setup_mode() const { return !config.setup_packages.empty(); }
    /// Whether the session is starting or on screen.
    bool game_running() const { return session && session->running(); }
    bool can_play() const { return state == InstallationState::ready && idle(); }

    // ---- Works ----

    /// Runs `body` on the job thread, then `completion` from `poll`. When the body throws, the installation
    /// is read again and the error reported, with `again` behind its "Try again". Does nothing while a work
    /// or the game runs.
    void begin(Work kind, WorkFunction body, Action completion, Action again = {});
    /// Empty without a work.
    Progress progress() const;
    /// Ends the work at its next safe point, and stops a game that is still starting.
    void cancel();
    bool cancel_requested() const;

    // ---- Messages ----

    /// Logs the text too. `again` is what the message's "Try again" runs.
    void set_message(MessageSeverity severity, std::string text, MessageAction action = MessageAction::none,
                     Action again = {});
    /// Turns a failure into the message and logs its technical side. "Try again" is offered only with
    /// `again`.
    void report_error(const std::exception_ptr& error, Action again = {});
    /// Repeats the operation whose failure the message reports.
    void run_retry();
    void log(std::string_view text) noexcept;

    // ---- The installation ----

    void find_installation_again();
    /// `folder` may also be the folder above the installation.
    void use_installation_folder(const std::filesystem::path& folder);
    void close_installation();
    /// Call once, after the first frame is on screen: only then has this launcher shown that it works.
    void on_window_shown();

    // ---- Setup ----

    /// Any thread may call. Passes on what the search throws.
    std::vector<std::filesystem::path> look_for_discs() const;
    /// Each queues a look, whose findings arrive in `setup`.
    void set_source(const std::filesystem::path& source);
    void set_destination(const std::filesystem::path& folder);
    bool look_running() const { return look != nullptr; }
    /// Installs as soon as a fresh look has approved of both choices.
    void request_install();

    // ---- Check and repair ----

    void verify();
    /// `source` is where the older game's files can be imported from again.
    void repair(const std::optional<std::filesystem::path>& source = std::nullopt);
    /// Of the game.
    void remove_version(std::string version);
    /// Removes what it can, and says so with a warning when something was left.
    void remove_temporary_files();

    // ---- The game, its picture and its saves ----

    void play();
    /// False when it failed.
    bool save_display_settings();
    /// Goes back to the settings that last showed a picture, and from those to the defaults.
    void reset_picture();
    std::filesystem::path last_good_display_path() const;
    std::filesystem::path saves_path() const;
    /// Newest first.
    std::vector<BackupEntry> backups() const;
    void restore_backup(const BackupEntry& backup);
    /// A failure is only logged.
    void save_settings();

    // ---- Updates and versions ----

    /// Runs beside any work. A failure shows in `update_state`, never as the message.
    void check_updates();
    void update_now();
    /// Makes a game version active, fetching it first when it is not installed.
    void use_version(const std::string& version);
    void use_previous_version();
    void set_channel(Channel channel);

private:
    struct Job;
    struct LookJob;

    bool idle() const { return work == Work::none && !game_running(); }
    /// No game holds its lock. A lock test, cheap enough for every frame, where a switch would read the
    /// record.
    bool game_lock_free() const { return installation && !game_lock_held(installation->paths); }
    const std::string& active_game_version() const { return installation->record.game.active; }

    // model_jobs.cpp
    void finish_work();

    // model_messages.cpp
    void clear_message();
    /// False when `operation` threw, which has then been reported.
    bool attempt(const Action& operation, Action again = {});

    // model_installation.cpp
    void find_installation();
    /// The first that holds a record. Notes a lost one before it as `missing_folder`.
    std::optional<std::filesystem::path> find_remembered_folder();
    void remember_installation_folder();
    void open_installation(const std::filesystem::path& folder);
    void roll_back_unconfirmed_game();
    /// Hashes the active game version: for after a change, not for every frame.
    void refresh_state();
    bool active_version_intact() const;
    /// Attempts `change` under the install lock, on the record as it is on disk now.
    bool attempt_change(const Action& change);
    void confirm_this_launcher();
    void apply_pending_version();
    /// Otherwise it would fail again at every start.
    void give_up_pending_version();

    // model_setup.cpp
    void measure_space_needed();
    void queue_look(LookRequest&& request);
    void next_look();
    void finish_look();
    void start_install();

    // model_repair.cpp
    void finish_check(CheckReport&& report);
    void report_repair(const RepairResult& result, Action again);

    // model_game.cpp
    void cancel_game_start();
    void finish_session();
    void on_game_picture();
    void report_game_failure();
    /// `end_failed_trial`, with its failure only logged.
    std::optional<std::string> end_game_trial(Force force);
    void reopen_after_session();

    // model_picture.cpp
    void load_picture_settings();
    void keep_last_good_picture();

    // model_updates.cpp
    void finish_update_check();
    void report_failed_check(const std::exception_ptr& error);
    void adopt_check(UpdateCheck&& check);
    void note_withdrawals();
    void refresh_plan();

    // model_versions.cpp
    void install_plan(const UpdatePlan& chosen, Action again);
    void report_switch(SwitchResult result);
    void select_installed_version(std::string version);
    void fetch_version(const std::string& version);

    LogFile log_file;
    /// Belongs to `message`: each new message replaces it.
    Action retry;
    /// The pending game version waits for a game that this launcher did not start.
    bool awaiting_game_end = false;

    std::vector<LookRequest> look_queue;
    /// As asked for by the last looks that finished.
    std::optional<std::filesystem::path> last_source;
    std::optional<std::filesystem::path> last_destination;
    bool install_requested = false;

    // Last, so that their threads are joined while `config` and `log_file`, which they use, still exist.
    std::unique_ptr<Job> job;
    std::unique_ptr<Job> update_job;
    std::unique_ptr<LookJob> look;
};

} // namespace zvr::launcher
