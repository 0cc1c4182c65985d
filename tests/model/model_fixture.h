#pragma once

#include "foundation/user_folders.h"
#include "model/model.h"
#include "tests/support/expect.h"
#include "tests/support/files.h"
#include "tests/support/installations.h"

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zvr::launcher {

void PrintTo(const Model::Message& message, std::ostream* out);

Model::Message info(std::string text, MessageAction action = MessageAction::none);
Model::Message success(std::string text);
Model::Message warning(std::string text, MessageAction action = MessageAction::none);
Model::Message error(std::string text, MessageAction action = MessageAction::none);

/// Holds a worker thread at a known point.
class Gate {
public:
    void wait_here();
    [[nodiscard]] bool reached() const {
        return test::eventually([this] { return arrived.load(); });
    }
    void open() { opened = true; }

private:
    std::atomic<bool> arrived = false;
    std::atomic<bool> opened = false;
};

/// A player's folders, and a Model that is driven as the pages drive it: call an operation, then poll.
class ModelTest : public testing::Test {
protected:
    static constexpr const char* this_launcher = "0.3.0";

    /// For a launcher that runs from `root`, without an update service.
    ModelTest();

    /// An installation in `root` whose game 1.0.0 is confirmed.
    Installation install(test::Program game = test::Program::placeholder) const;
    /// Starts the launcher, or starts it again.
    void start();

    template <class Condition> void poll_until(Condition&& condition) {
        if (!test::eventually([&] { return model->poll(), condition(); }))
            throw std::runtime_error("the Model never got there; its log:\n" + logged());
    }
    /// Until no worker thread runs.
    void settle();

    void play_until_on_screen();
    /// Ends the game that is on screen.
    void quit_game(int exit_code = 0);
    void play_until_it_ends();
    /// How every game version behaves from now on.
    void steer_game(stand_in::Steering steering) const;

    InstallationRecord record_on_disk() const;
    /// From now on, saving the record fails.
    void block_record() const;
    std::string logged() const;

    const test::TempFolder temp;
    const std::filesystem::path root = temp / "Zorvane Racing";
    const std::filesystem::path user_data = temp / "user data";
    const std::filesystem::path logs = app::logs_folder(user_data);
    const std::filesystem::path saves = app::saves_path_in(user_data);
    Gate gate;
    Model::Config config;
    std::optional<Model> model;
};

} // namespace zvr::launcher
