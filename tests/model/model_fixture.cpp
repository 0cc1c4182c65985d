/*
 * Prepares temporary folders and a Model for the tests, and steps that Model through play,
 * quitting and background work. The constructor fills config, a test may change it, and start()
 * copies it into a new Model, so a change has no effect on a Model that already runs. The waiting
 * helpers call poll() until their condition holds and throw with the log if it does not come, so
 * start() has to come before them.
 */
#include "tests/model/model_fixture.h"

#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/utc_time.h"
#include "tests/support/discs.h"

#include <chrono>
#include <tuple>

namespace zvr::launcher {

// GoogleTest finds this function through the namespace of its argument and uses it to print
// messages in failures.
void PrintTo(const Model::Message& message, std::ostream* out) {
    *out << "severity " << static_cast<int>(message.severity) << ", action "
         << static_cast<int>(message.action) << ": " << message.text;
}

Model::Message info(std::string text, MessageAction action) {
    return {MessageSeverity::info, std::move(text), action};
}

Model::Message success(std::string text) {
    return {MessageSeverity::success, std::move(text), MessageAction::none};
}

Model::Message warning(std::string text, MessageAction action) {
    return {MessageSeverity::warning, std::move(text), action};
}

Model::Message error(std::string text, MessageAction action) {
    return {MessageSeverity::error, std::move(text), action};
}

// Arrival is announced before the wait, or reached() could not see it. The result of the wait is
// ignored, so a gate that nobody opens delays the worker without failing it here.
void Gate::wait_here() {
    arrived = true;
    std::ignore = test::eventually([this] { return opened.load(); });
}

ModelTest::ModelTest() {
    config.user_data_folder = user_data;
    config.installation_folder = root;
    config.rules = test::small_rules();
    config.probe = test::answer_from_manifest;
    config.launcher_version = this_launcher;
    config.clock = seconds_since_1970;
}

Installation ModelTest::install(test::Program game) const {
    return test::make_installation(root, {test::launcher_recipe(this_launcher, test::Program::placeholder),
                                          test::game_recipe("1.0.0", game)});
}

void ModelTest::start() {
    // A copy is handed over, so config can serve for another start. emplace destroys the former
    // Model before it builds the next.
    model.emplace(Model::Config(config));
}

// The work, the look at the setup choices and the update check must be idle after the same poll.
void ModelTest::settle() {
    poll_until([this] {
        return model->work == Work::none && !model->look_running() &&
               model->update_state != UpdateState::checking;
    });
}

void ModelTest::play_until_on_screen() {
    model->play();
    // A game that ends early also ends the wait; the missing session then tells the two outcomes
    // apart.
    poll_until([this] { return !model->session || model->session->phase == SessionPhase::on_screen; });
    if (!model->session) throw std::runtime_error("the game did not come up; the log:\n" + logged());
}

void ModelTest::quit_game(int exit_code) {
    stand_in::request_quit(logs, exit_code);
    poll_until([this] { return !model->session; });
}

void ModelTest::play_until_it_ends() {
    model->play();
    poll_until([this] { return !model->session; });
}

void ModelTest::steer_game(stand_in::Steering steering) const {
    // Set here whatever the test asked for, so no game opens a window.
    steering.headless = true;
    test::write_text(logs / stand_in::steering_file_name, stand_in::steering_text(steering));
}

// Reads the installation anew, so a test sees what was saved and not what the Model holds in
// memory.
InstallationRecord ModelTest::record_on_disk() const {
    return Installation::open({root}).record;
}

void ModelTest::block_record() const {
    // The record is then read from its backup copy.
    const auto record = app::InstallationPaths{root}.record();
    platform::remove_quietly(record);
    // A folder in the record's place keeps a file from being written there.
    platform::create_folders(record);
}

std::string ModelTest::logged() const {
    // A log that cannot be read counts as empty, so a check that some text is absent also needs
    // one that other text is present.
    return platform::read_file(logs / "launcher.log", MiB).value_or("");
}

} // namespace zvr::launcher
