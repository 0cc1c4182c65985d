/*
 * Calls the launcher's `run` inside the test process and judges it by its exit code, its output
 * and error streams, the message boxes it asks for and the status file named by `--ready-signal`.
 * That file gains a line as a start gets further, so tests compare its whole text, and those that
 * act during a run poll it. The fixture points APPDATA at a temporary folder before the user data
 * folder is looked up, which keeps the tests apart. One test starts the real program as a second
 * process, and the last two call the single-instance and installation functions directly.
 */
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "foundation/user_folders.h"
#include "launcher/configuration.h"
#include "launcher/run.h"
#include "launcher/single_instance.h"
#include "tests/launcher/screen.h"
#include "tests/support/expect.h"
#include "tests/support/host.h"

#include <SDL3/SDL.h>
#include <gmock/gmock.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace zvr::launcher {
namespace {

using namespace std::chrono_literals;
using platform::to_utf8;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// A file that cannot be read counts as empty, so polling may begin before the launcher has created
// it. Carriage returns go, so that expectations can be written with "\n" alone.
std::string text_in(const std::filesystem::path& file) {
    std::string text = platform::read_file(file, MiB).value_or("");
    std::erase(text, '\r');
    return text;
}

class Launcher : public testing::Test {
protected:
    Launcher() {
        _wputenv_s(L"APPDATA", temp.path().c_str());
        platform::create_folders(app::user_data_folder());
        ui::use_offscreen_video();
    }

    // Clears `out` but neither `err` nor `boxes`, which collect over all runs of one test.
    int run_here(const std::vector<std::string>& arguments) {
        out.str({});
        return run(arguments, {out, err, [this](const std::string& text) { boxes.push_back(text); }});
    }

    // Compares the whole file, so it holds only while the launcher stands at exactly this stage.
    bool says(const std::string& lines) const {
        return test::eventually([&] { return text_in(status) == lines; });
    }

    // Must stay above `status`, which is initialised from it.
    const test::TempFolder temp;
    const std::filesystem::path status = temp / "status";
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> boxes;
};

TEST_F(Launcher, AnswersTheFirstArgumentThatAsksForNoWindow) {
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string start;
    };
    // In the second case `--setup` takes `--help` as its value, so `--build-info` is the first to
    // ask for an answer. In the last, `--VERSION` is unknown because case counts, and that ends in
    // exit code 2 although a valid `--version` follows.
    const Case cases[] = {
        {{"--version", "--nonsense"}, 0, std::string(launcher_version()) + "\n"},
        {{"--setup", "--help", "--build-info"}, 0, build_info_text() + "\n"},
        {{"--help"}, 0, "Usage: zorvane-racing-launcher "},
        {{"--VERSION", "--version"}, 2, "Usage: zorvane-racing-launcher "},
    };
    for (const auto& [arguments, exit_code, start] : cases) {
        EXPECT_EQ(run_here(arguments), exit_code);
        EXPECT_THAT(out.str(), StartsWith(start));
    }
    EXPECT_THAT(test::names_in(app::user_data_folder()), IsEmpty());
}

TEST_F(Launcher, ShowsAFatalErrorItselfUnlessItsCallerWaitsForIt) {
    // `--setup` comes last and so lacks its value. The signal file was named before it, so the
    // error reaches that file and no box appears.
    EXPECT_EQ(run_here({"--ready-signal", to_utf8(status), "--setup"}), 1);
    EXPECT_EQ(err.str(), "zorvane-racing-launcher: --setup needs a value\n");
    EXPECT_EQ(text_in(status), "failed --setup needs a value\n");
    EXPECT_THAT(boxes, IsEmpty());

    // SDL has no driver of this name, so video cannot start. The next fixture sets the hint back
    // to the offscreen driver.
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "none");
    EXPECT_EQ(run_here({}), 1);
    EXPECT_THAT(boxes, ElementsAre(StartsWith("no display is available: ")));
}

// Runs on the main thread, which owns the ImGui context. ImGui copies the hook, so the local may
// go. The exception leaves from the end of the next `ImGui::Render`, not from this callback, where
// it would have to pass through SDL's own C code.
void SDLCALL spoil_next_frame(void*) {
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_RenderPost;
    hook.Callback = [](ImGuiContext*, ImGuiContextHook*) { throw std::runtime_error("a late fault"); };
    ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);
}

TEST_F(Launcher, ShowsAFatalErrorItselfOnceItHasSaidReady) {
    // `run_here` blocks the main thread until the launcher ends, so another thread has to watch
    // for the ready line.
    const std::jthread saboteur([this] {
        if (says("starting\nready window\n"))
            SDL_RunOnMainThread(spoil_next_frame, nullptr, /*wait_complete=*/false);
    });
    EXPECT_EQ(run_here({"--ready-signal", to_utf8(status)}), 1);
    EXPECT_EQ(text_in(status), "starting\nready window\nfailed a late fault\n");
    EXPECT_THAT(boxes, ElementsAre("a late fault"));
}

TEST_F(Launcher, ASecondStartYieldsToTheRunningProgram) {
    platform::Process first = platform::start_process(
        {.program = test::windows_path(ZVR_LAUNCHER), .arguments = {"--ready-signal", to_utf8(status)}});
    // The second start has to meet a program that is already up, so its window is awaited first.
    EXPECT_TRUE(says("starting\nready window\n"));
    EXPECT_EQ(run_here({"--ready-signal", to_utf8(temp / "second")}), 0);
    EXPECT_EQ(text_in(temp / "second"), "ready already open\n");
    first.stop();
}

TEST_F(Launcher, GivesUpOnAFirstThatDoesNotAnswerAndLeavesNoRequestForTheNext) {
    const auto folder = app::user_data_folder();
    auto first = become_only_launcher(folder);
    ASSERT_TRUE(first);
    // `first` is held but nobody takes raise requests for it, so the second claim runs into its
    // 200 ms limit.
    const auto error = test::thrown_by<std::runtime_error>([&] { become_only_launcher(folder, 200ms); });
    EXPECT_THAT(error.what(), HasSubstr("already open but does not answer"));

    first.reset();
    EXPECT_TRUE(become_only_launcher(folder));
    // The failed attempt had asked the first launcher to come forward. Were that request left
    // behind, the next launcher would find it here.
    EXPECT_FALSE(take_raise_request(folder));
}

TEST_F(Launcher, KnowsItsInstallationByWhateverIsLeftOfIt) {
    const std::pair<const char*, bool> remains[] = {
        {"installation.json", true}, {"installation.json.bak", true},
        {"packages/game.zip", true}, {"packages", false},
        {"notes.txt", false},
    };
    // The program folders are never created: the answer rests on the path, whose parent must be
    // `launcher`, and on what lies in the root. An empty file is enough, but a plain file called
    // `packages` does not pass for the folder.
    for (const auto& [file, recognised] : remains) {
        const test::TempFolder root;
        test::write_text(root / file, "");
        EXPECT_EQ(own_installation(root / "launcher" / "0.3.0"), recognised ? root.path() : "") << file;
        EXPECT_EQ(own_installation(root / "tools" / "0.3.0"), "") << file;
    }
}

} // namespace
} // namespace zvr::launcher
