// Keeps the game's side of its bargain with the launcher, and nothing more. steering.h says how tests make it
// misbehave. It names the lock and the saves itself, as the real game does, so that a launcher that changes
// those names fails its tests.

#include "foundation/build_info.h"
#include "foundation/installation_paths.h"
#include "foundation/json.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/lock.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "foundation/status_lines.h"
#include "foundation/user_folders.h"
#include "older_game/game_data/locator.h"
#include "tools/stand_in_game/picture.h"
#include "tools/stand_in_game/steering.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

namespace zvr::stand_in {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

constexpr auto poll_interval = 20ms;
// Limits the life of a process without a window, and is also how long a hanging --build-info
// sleeps.
constexpr auto headless_lifetime = 5min;
/// The launcher takes the lock for a moment whenever it asks whether the game runs.
constexpr auto game_lock_patience = 2s;
constexpr std::uint64_t max_document_size = 4 * MiB;
constexpr std::array picture_options{"--monitor", "--resolution", "--display-mode", "--scaling", "--filter"};

// Settled once by prepare_run and only read after that. An empty signal_file means that no signal
// was asked for, and an empty control_folder that no test steers the run.
struct Run {
    std::vector<std::string> arguments;
    json manifest;
    Steering steering;
    fs::path signal_file;
    fs::path control_folder;

    // The same program can stand in for a launcher too. Only as a game does it take the lock,
    // write saves or report its lan values.
    bool is_game() const { return manifest["component"] == "game"; }
};

json read_own_manifest() {
    json manifest = {
        {"component", "game"},           {"version", "1.0.0"},  {"revision", app::build_commit()},
        {"target", app::build_target()}, {"profile_schema", 1}, {"lan", {{"rules", 0}, {"protocol", 0}}}};
    // A manifest beside the program replaces the defaults key by key at the top level. Its lan
    // object therefore replaces the default one whole, not just the numbers it names.
    if (const auto text = platform::read_file(app::program_folder() / "manifest.json", max_document_size))
        manifest.update(launcher::parse_json(*text));
    return manifest;
}

std::optional<Steering> read_steering(const fs::path& folder) {
    const auto text = platform::read_file(folder / steering_file_name, max_document_size);
    return text ? std::optional(parse_steering(*text)) : std::nullopt;
}

Run prepare_run() {
    Run run;
    run.arguments = platform::command_line_arguments();
    run.manifest = read_own_manifest();
    run.steering = read_steering(app::program_folder()).value_or(Steering{});

    const auto option = std::ranges::find(run.arguments, "--ready-signal");
    // The distance is 0 if the option is missing and 1 if it comes last, so option[1] is read only
    // when there is a value.
    if (run.arguments.end() - option >= 2) run.signal_file = platform::from_utf8(option[1]);

    // The steering beside the program may name the control folder. Otherwise it is the folder of
    // the signal file, or empty if there is none.
    run.control_folder = run.steering.control_folder.empty()
                             ? run.signal_file.parent_path()
                             : platform::from_utf8(run.steering.control_folder);
    // Steering found in the control folder replaces the first one whole, but no longer moves the
    // control folder.
    if (!run.control_folder.empty()) run.steering = read_steering(run.control_folder).value_or(run.steering);
    return run;
}

int answer_build_info(const Run& run) {
    if (run.steering.build_info_hangs) std::this_thread::sleep_for(headless_lifetime);

    json answer;
    for (const char* key : {"component", "version", "revision", "target"})
        answer[key] = run.manifest[key];
    if (run.is_game()) {
        answer["lan"] = run.manifest["lan"];
        answer["lan"]["arithmetic"] = "stand-in";
    }
    // An object is merged into the true answer: {"version":"2.0.0"} changes that key alone, and
    // {"lan":null} removes lan. Any other text, broken JSON included, is printed as it stands in
    // place of the answer.
    const json patch = json::parse(run.steering.build_info, nullptr, /*allow_exceptions=*/false);
    if (patch.is_object()) answer.merge_patch(patch);
    std::puts(patch.is_object() ? answer.dump().c_str() : run.steering.build_info.c_str());
    return run.steering.build_info_exit_code;
}

/// One line for each picture option with its value. Throws for an argument that the game would not know.
std::vector<std::string> read_picture_options(const std::vector<std::string>& arguments) {
    std::vector<std::string> lines;
    // Arguments are read in pairs, so skipping --ready-signal skips its value as well.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if (i + 1 == arguments.size()) throw std::runtime_error(option + " needs a value");
        if (option == "--ready-signal") continue;
        if (std::ranges::count(picture_options, option) == 0)
            throw std::runtime_error("unknown option " + option);
        lines.push_back(option + " " + arguments[i + 1]);
    }
    return lines;
}

platform::FileLock take_game_lock(const fs::path& root) {
    platform::create_folders(root / "locks");
    auto lock =
        platform::wait_lock(root / "locks" / "game.lock", platform::LockMode::exclusive, game_lock_patience);
    // Whoever still holds the lock after the wait is taken for a running game, not for a launcher
    // that is only asking.
    if (!lock) throw std::runtime_error("The game is already running.");
    return std::move(*lock);
}

// The location found is not used. The search is made for its failures, since an exception here
// reaches main and is signalled as a failed start.
void find_older_game(const std::optional<fs::path>& root) {
    app::DataOptions options;
    options.program_folder = app::program_folder();
    options.user_data_folder = app::user_data_folder();
    if (root) options.installed_originals = app::InstallationPaths{*root}.originals();
    app::locate_game_data(options);
}

/// Saves that exist keep their bytes, so that a test can tell whose they are.
void write_saves(const json& manifest) {
    const fs::path folder = app::user_data_folder();
    platform::create_folders(folder);
    if (!platform::path_exists(folder / "Brimholt.ini"))
        platform::write_file_atomic(folder / "Brimholt.ini",
                                    "[stand-in]\nfirst_played=" + manifest["version"].get<std::string>() +
                                        "\n");
    // Unlike the saves, this is rewritten at every start with a picture, so it gives the schema of
    // the version that ran last.
    platform::write_file_atomic(folder / "Brimholt.ini.schema", manifest["profile_schema"].dump() + "\n");
}

/// What the game holds for as long as it runs.
struct Holdings {
    // Stays empty when the program runs outside an installation, where there is no lock to take.
    platform::FileLock game_lock;
    std::optional<Picture> picture;
};

Holdings start_game(const Run& run) {
    // Read first, so that a wrong argument fails before the lock is taken or a file is written.
    auto lines = read_picture_options(run.arguments);
    const auto root = app::installation_root_of(app::program_folder());
    Holdings holdings;
    if (root) holdings.game_lock = take_game_lock(*root);
    // Such a run holds the lock but neither looks for the older game nor touches the saves.
    if (run.steering.headless || !run.steering.picture) return holdings;

    find_older_game(root);
    write_saves(run.manifest);
    lines.insert(lines.begin(),
                 {"THIS IS A STAND-IN, NOT THE GAME", "Version " + run.manifest["version"].get<std::string>(),
                  "Press Escape to leave.", ""});
    holdings.picture.emplace(std::move(lines));
    return holdings;
}

int wait_until_closed(const fs::path& control_folder, std::optional<Picture>& picture) {
    const auto deadline = std::chrono::steady_clock::now() + headless_lifetime;
    const bool controlled = !control_folder.empty();
    // Nobody can close a process without a window, and a failed test must not leave one behind.
    const auto abandoned = [&] {
        // The second condition ends the process early when a test has removed its folder, instead
        // of after five minutes.
        return std::chrono::steady_clock::now() > deadline ||
               (controlled && !platform::is_file(control_folder / starts_file_name));
    };
    // With a window, only closing it or a quit request ends the wait, and the deadline does not
    // apply. A closed window gives 0, a quit request its own exit code.
    while (!(picture ? picture->poll_closed() : abandoned())) {
        if (const auto exit_code = controlled ? take_quit_request(control_folder) : std::nullopt)
            return *exit_code;
        std::this_thread::sleep_for(poll_interval);
    }
    return 0;
}

int play(const Run& run, std::ofstream& signal) {
    const Steering& steering = run.steering;
    if (!run.control_folder.empty())
        record_start(run.control_folder, {run.manifest["component"], run.manifest["version"], run.arguments,
                                          platform::to_utf8(fs::current_path())});
    if (steering.starting) app::write_signal(signal, app::SignalState::starting);
    // Lives until this function returns, so the lock is held through the wait below. An error
    // thrown here comes after the starting signal, and main then reports the failure.
    Holdings holdings = run.is_game() ? start_game(run) : Holdings{};
    // Depends on the picture setting alone, so a headless run can report ready without opening a
    // window. A failure set in the steering may still follow.
    if (steering.picture) app::write_signal(signal, app::SignalState::ready, steering.ready_detail);
    if (steering.failure) app::write_signal(signal, app::SignalState::failed, *steering.failure);
    // A set exit code ends the run at once, without waiting to be closed.
    return steering.exit_code ? *steering.exit_code : wait_until_closed(run.control_folder, holdings.picture);
}

} // namespace
} // namespace zvr::stand_in

int main() {
    using namespace zvr;
    // Declared outside the try block so that the handler can still report through it.
    std::ofstream signal;
    try {
        const stand_in::Run run = stand_in::prepare_run();
        // Matches only when it is the sole argument. It is answered before any signal file is
        // opened or lock taken, so asking does not disturb a running game.
        if (run.arguments == std::vector<std::string>{"--build-info"})
            return stand_in::answer_build_info(run);
        if (!run.signal_file.empty()) signal = app::open_signal_file(run.signal_file);
        return stand_in::play(run, signal);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zorvane-racing: %s\n", error.what());
        app::write_signal(signal, app::SignalState::failed, error.what());
        return 1;
    }
}
