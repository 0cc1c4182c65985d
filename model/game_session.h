#pragma once

#include "foundation/platform/process.h"
#include "foundation/status_lines.h"
#include "installation/installation.h"
#include "model/display_settings.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Main thread only.
namespace zvr::launcher {

/// The last three are final.
enum class SessionPhase : std::uint8_t {
    starting,
    on_screen,
    /// With exit code 0, after it had shown its picture.
    ended,
    failed,
    /// By the player, while it was starting.
    stopped,
};

/// One run of the game, as its status file and its exit code tell it. Destroying a session leaves the game
/// running.
struct GameSession {
    using TimePoint = std::chrono::steady_clock::time_point;

    platform::Process process;
    std::filesystem::path signal_path;
    /// Receives the game's standard output and error.
    std::filesystem::path log_path;
    TimePoint started;
    SessionPhase phase = SessionPhase::starting;

    /// Of the last status line.
    app::SignalState state = app::SignalState::pending;
    /// Whether any status line said "ready".
    bool ready = false;
    /// The detail of the last status line.
    std::string message;
    std::string ready_detail;

    std::string version;
    /// What the player is told in the phase failed.
    std::string failure;
    std::optional<std::uint32_t> exit_code;

    bool running() const { return phase == SessionPhase::starting || phase == SessionPhase::on_screen; }

    /// Whether the start takes long enough to deserve a word of explanation.
    bool slow_start(TimePoint now) const;

    /// Looks at the game once and returns the new phase. Its first picture confirms the version. A game that
    /// shows none for 90 seconds is stopped, which blocks for up to six more.
    SessionPhase watch(Installation& installation, TimePoint now);

    /// Stops a game that is still starting, and takes that start back from a version on trial. When the
    /// record cannot be saved this throws, but the game is stopped all the same.
    void stop(Installation& installation);
};

/// Starts the active game version, which counts against a version on trial even when it then throws.
GameSession start_game(Installation& installation, const app::DisplaySettings& display_settings,
                       const std::filesystem::path& user_data_folder);

/// A forced end is for a failure that was seen. Otherwise it takes two starts that were never confirmed.
enum class Force : bool { no, yes };

/// Rolls back a game version on trial, marks it failed and returns it. Empty when nothing was rolled back.
std::optional<std::string> end_failed_trial(Installation& installation, Force force);

} // namespace zvr::launcher
