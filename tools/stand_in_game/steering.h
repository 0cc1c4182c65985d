#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How tests steer the stand-in game (target stand_in_game; these functions are in zvr_stand_in).
//
// One binary serves every package. It takes its component, version, target and network-play numbers from
// the manifest.json beside it, so packed as zorvane-racing-launcher.exe it passes for a launcher. Left alone
// it does what the real game does: takes game.lock, finds the stored copy, writes saves, opens a window, says
// "ready", and runs until it is closed. A `stand-in.json` beside it, whose keys are the members of Steering,
// changes that:
//
//     crash before the picture    {"picture": false, "exit_code": 3}
//     crash after the picture     {"exit_code": 3}
//     never show a picture        {"picture": false}
//     give up with a reason       {"picture": false, "failure": "No sound card.", "exit_code": 1}
//     report another version      {"build_info": "{\"version\": \"9.9.9\"}"}
//
// While it runs it talks to a test through its control folder, which is the folder of its "--ready-signal"
// file (the user's logs folder):
//
//     stand-in.starts   it appends one JSON line for each start, with the members of Start
//     stand-in.quit     it removes this file and ends, with the exit code in it or else 0
//     stand-in.json     replaces the packaged one, so that an installed version can change its ways
namespace zvr::stand_in {

inline constexpr const char* steering_file_name = "stand-in.json";
inline constexpr const char* starts_file_name = "stand-in.starts";
inline constexpr const char* quit_file_name = "stand-in.quit";

struct Steering {
    /// No window, no look at the stored copy, no saves: for tests with made-up disc files. It still holds
    /// game.lock, and ends by itself after five minutes or when its control folder goes. A launcher is always
    /// headless.
    bool headless = false;

    /// Whether it says "starting".
    bool starting = true;
    /// Whether it says "ready".
    bool picture = true;
    std::string ready_detail = "stand-in";
    /// Said in a last "failed" line.
    std::optional<std::string> failure = {};
    /// Ends with this code once it has said its lines, and does not wait to be closed.
    std::optional<int> exit_code = {};

    /// A JSON merge patch over its answer to "--build-info" (null drops a member). Any other text is
    /// printed in place of the answer.
    std::string build_info = "{}";
    int build_info_exit_code = 0;
    bool build_info_hangs = false;

    /// UTF-8. Another control folder, for when that of the status file does not last.
    std::string control_folder = {};
};

/// The content of a stand-in.json.
std::string steering_text(const Steering& steering);
Steering parse_steering(std::string_view text);

struct Start {
    std::string component;
    std::string version;
    std::vector<std::string> arguments;
    /// UTF-8.
    std::string working_folder;
};

void record_start(const std::filesystem::path& control_folder, const Start& start);

/// Oldest first. A start is recorded before its first status line; probes are not recorded.
std::vector<Start> recorded_starts(const std::filesystem::path& control_folder);

/// Ends the stand-in that runs now, or else the next one that waits to be closed.
void request_quit(const std::filesystem::path& control_folder, int exit_code = 0);

/// The exit code of a waiting request, which is thereby used up.
std::optional<int> take_quit_request(const std::filesystem::path& control_folder);

} // namespace zvr::stand_in
