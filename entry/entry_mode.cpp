/*
 * Tries the recorded launcher first, once more if a rollback has changed what the record names,
 * and then the intact ones that have not been tried. `Attempts` carries the programs tried and the
 * last failure message from step to step, and each step answers with an `Attempt` that decides
 * whether the next one runs. Trial starts are counted before the program runs and taken back
 * afterwards when the start proved nothing about it.
 */
#include "entry/entry_mode.h"

#include "entry/intact_launchers.h"
#include "entry/launcher_start.h"
#include "foundation/platform/folders.h"
#include "foundation/user_folders.h"
#include "installation/installation.h"

#include <algorithm>
#include <stdexcept>

namespace zvr::entry {
namespace {

namespace fs = std::filesystem;
using launcher::Component;
using launcher::Installation;
using launcher::MarkFailed;

constexpr const char* way_out_text =
    "\n\nYou can still play: start zorvane-racing in the folder \"game\", inside the folder of the newest "
    "version. Running the setup program again and choosing this folder repairs the launcher and keeps your "
    "saves.";

enum class Attempt {
    came_up,
    /// The launcher works, and what stopped it would stop every other version too.
    given_up,
    // The record has gone back to an earlier launcher, so starting the recorded one again is
    // worthwhile.
    rolled_back,
    try_others,
};

// The opened installation stays with the program chosen from it, so that the trial can be
// uncounted or rolled back once the start has ended.
struct RecordedLauncher {
    Installation installation;
    fs::path program;
    bool on_trial = false;
};

/// The attempts of one run to bring up a launcher.
class Attempts {
public:
    Attempts(fs::path installation_root, std::vector<std::string> user_arguments)
        : root(std::move(installation_root)), arguments(std::move(user_arguments)) {
        const fs::path user_data = app::user_data_folder();
        logs_folder = user_data.empty() ? fs::temp_directory_path() : app::logs_folder(user_data);
    }

    Attempt start_recorded_launcher();
    Attempt start_any_intact_launcher();

    std::string failure_text() const {
        return (message.empty() ? "The launcher could not be started." : message) + way_out_text;
    }

private:
    std::optional<RecordedLauncher> choose_and_count();
    StartResult start(const fs::path& program);

    fs::path root;
    std::vector<std::string> arguments;
    fs::path logs_folder;
    // Every program that `start` was given, so that the search for intact launchers does not wait
    // for the same one twice.
    std::vector<fs::path> tried;
    /// Of the last failure.
    std::string message;
};

// Any exception, such as one from an unreadable record, becomes an empty result with its text in
// `message`. The caller then turns to the intact launchers, whose search needs no record.
std::optional<RecordedLauncher> Attempts::choose_and_count() {
    try {
        Installation installation = Installation::open({root});
        // This has to come before `active_program`, which would otherwise still name the launcher
        // whose trial has failed.
        if (launcher::trial_failed(installation.record.launcher))
            installation.roll_back(Component::launcher, MarkFailed::yes);
        fs::path program = installation.active_program(Component::launcher);
        // Read after the possible rollback, so it describes the launcher that is about to start
        // and not the one just given up.
        const bool on_trial = installation.record.launcher.trial.has_value();
        installation.count_trial_start(Component::launcher);
        return RecordedLauncher{std::move(installation), std::move(program), on_trial};
    } catch (const std::exception& error) {
        message = error.what();
        return std::nullopt;
    }
}

StartResult Attempts::start(const fs::path& program) {
    // Noted before the start, so that a program that cannot even be started counts as tried too.
    tried.push_back(program);
    try {
        const auto result =
            start_launcher_and_wait(program, arguments, logs_folder, message, WaitMode::until_ready);
        if (result != StartResult::answered_arguments) return result;
        // "--version" or a mistyped option says nothing against the launcher. The same end with no argument
        // to explain it is a launcher that does not come up.
        return arguments.empty() ? StartResult::not_ready : StartResult::failed;
    } catch (const platform::FileError& error) {
        // A program that cannot be started is treated like one that never came up: on trial it is
        // rolled back, otherwise the other versions get their turn.
        message = error.what();
        return StartResult::not_ready;
    }
}

Attempt Attempts::start_recorded_launcher() {
    auto recorded = choose_and_count();
    if (!recorded) return Attempt::try_others;

    const StartResult result = start(recorded->program);
    if (result == StartResult::ready) return Attempt::came_up;
    // On trial, `already_open` must not return here: the window belongs to another launcher, so
    // the start counted for this one is first taken back below. The outcome is still `came_up`.
    if (result == StartResult::already_open && !recorded->on_trial) return Attempt::came_up;

    Installation& installation = recorded->installation;
    // A launcher may have changed the record meanwhile.
    installation.load_record();
    if (result == StartResult::not_ready) {
        // Only a launcher on trial is rolled back. Without a trial, or when `roll_back` returns
        // false, the record offers nothing new to start and the search takes over.
        const bool rolled_back =
            recorded->on_trial && installation.roll_back(Component::launcher, MarkFailed::yes);
        return rolled_back ? Attempt::rolled_back : Attempt::try_others;
    }
    // This start gave the launcher no chance to confirm itself, so it must not count against it.
    installation.uncount_trial_start(Component::launcher);
    // Only `already_open` and `failed` get this far, since `start` turns `answered_arguments` into
    // one of the other results.
    return came_up(result) ? Attempt::came_up : Attempt::given_up;
}

// Goes from the newest version down and stops at the first that comes up; a failure of any kind
// just leads to the next.
Attempt Attempts::start_any_intact_launcher() {
    for (const fs::path& program : find_intact_launchers(root))
        if (std::ranges::count(tried, program) == 0 && came_up(start(program))) return Attempt::came_up;
    return Attempt::given_up;
}

// Either sign is enough, so an installation that has lost its record can still be started from its
// launcher folder.
bool looks_like_installation(const fs::path& root) {
    return launcher::has_record(root) || platform::is_real_folder(root / "launcher");
}

} // namespace

void run_entry(const fs::path& root, const std::vector<std::string>& arguments) {
    if (!looks_like_installation(root))
        throw std::runtime_error("This program belongs in a Zorvane Racing installation. Download the setup "
                                 "program to install the game.");

    Attempts attempts(root, arguments);
    Attempt outcome = attempts.start_recorded_launcher();
    // One repeat only: a second rollback leads to the search below, so the run cannot go round in
    // circles. `given_up` skips both steps.
    if (outcome == Attempt::rolled_back) outcome = attempts.start_recorded_launcher();
    if (outcome == Attempt::rolled_back || outcome == Attempt::try_others)
        outcome = attempts.start_any_intact_launcher();
    if (outcome != Attempt::came_up) throw std::runtime_error(attempts.failure_text());
}

} // namespace zvr::entry
