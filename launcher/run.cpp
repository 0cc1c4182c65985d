/*
 * Carries one start of the launcher from command line to exit code. Options that only print are
 * answered first; otherwise the user data folder is locked, the configuration is built, and the
 * window runs until the frame loop returns. Progress goes to the signal file, if one was named, as
 * starting, ready or failed. Errors on the way are exceptions that end in `run`, which reports
 * them through the same `Launch` object.
 */
#include "launcher/run.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/process.h"
#include "foundation/status_lines.h"
#include "foundation/user_folders.h"
#include "launcher/configuration.h"
#include "launcher/frame_loop.h"
#include "launcher/single_instance.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/trace.h"
#include "launcher/window.h"
#include "updates/service.h"

#include <SDL3/SDL.h>

#include <optional>
#include <ostream>
#include <stdexcept>

namespace zvr::launcher {
namespace {

constexpr int exit_success = 0;
constexpr int exit_fatal_error = 1;
constexpr int exit_bad_usage = 2;

constexpr const char* usage = "Usage: zorvane-racing-launcher [--setup PROGRAM] [--ready-signal FILE]\n"
                              "         [--version | --build-info]\n"
                              "Opens the Zorvane Racing launcher. Start ZorvaneRacing in the\n"
                              "installation folder instead: it also recovers from a failed update.\n";

struct Arguments {
    std::filesystem::path setup_program;
    std::filesystem::path ready_signal;
};

/// One start of the launcher, and what its caller has been told so far.
class Launch {
public:
    // Only a reference is kept, so the console must outlive this object.
    explicit Launch(const Console& outlets) : console(outlets) {}

    /// The exit code when the command line asks for no window.
    std::optional<int> read_command_line(const std::vector<std::string>& words) {
        // Options come in pairs with their values, so the step is two. The first word in option
        // position that takes no value decides the result at once, and later words are not read. A
        // repeated option keeps its last value.
        for (std::size_t i = 0; i < words.size(); i += 2) {
            const std::string& option = words[i];
            if (option != "--setup" && option != "--ready-signal") return answer(option);
            if (i + 1 == words.size() || words[i + 1].empty())
                throw std::runtime_error(option + " needs a value");
            (option == "--setup" ? arguments.setup_program : arguments.ready_signal) =
                platform::absolute_path(platform::from_utf8(words[i + 1]));
        }
        return std::nullopt;
    }

    void open_or_raise_window() {
        const std::filesystem::path user_data = app::user_data_folder();
        if (user_data.empty()) throw std::runtime_error("no folder for user data is available");
        platform::create_folders(user_data);

        // The lock is held by this local until the function returns, so it covers the
        // configuration, the window and a relaunch at the end.
        const std::optional<platform::FileLock> only_launcher = become_only_launcher(user_data);
        if (!only_launcher) {
            // The launcher that is already open has taken the raise request, so the caller has its
            // window and this start ends with success.
            tell_caller(app::SignalState::ready, "already open");
            return;
        }
        tell_caller(app::SignalState::starting);
        run_window(start_up_configuration(user_data, arguments.setup_program));
    }

    void report_fatal_error(const std::string& text) {
        console.err << "zorvane-racing-launcher: " << text << '\n' << std::flush;
        tell_caller(app::SignalState::failed, text);
        if (arguments.ready_signal.empty() || said_ready) console.show_error(text);
    }

private:
    int answer(const std::string& option) const {
        if (option == "--version") {
            console.out << launcher_version() << '\n';
        } else if (option == "--build-info") {
            console.out << build_info_text() << '\n';
        } else {
            console.out << usage;
            // Unknown words print the same usage text as `--help`, but return 2 instead of 0.
            if (option != "--help") return exit_bad_usage;
        }
        return exit_success;
    }

    // Opened for each line: Windows would let nobody clear away a file that is kept open.
    void tell_caller(app::SignalState state, std::string_view detail = {}) {
        // Set before the file is opened, so that an error from here on is also shown by this
        // launcher.
        if (state == app::SignalState::ready) said_ready = true;
        if (arguments.ready_signal.empty()) return;
        std::ofstream status = app::open_signal_file(arguments.ready_signal);
        app::write_signal(status, state, detail);
    }

    void run_window(Model::Config config) {
        // The order of these locals matters: the pages use the model and the window, and are
        // destroyed before both.
        Window window;
        Model model(std::move(config));
        model.log("launcher " + model.config.launcher_version + " on " + SDL_GetCurrentVideoDriver());
        ui::Pages pages(model, window.handle());
        if (const char* trace = SDL_getenv("ZVR_UI_TRACE")) ui::set_trace_path(platform::from_utf8(trace));
        if (SDL_getenv("ZVR_UI_TRACE_POINTER")) ui::set_pointer_tracing(ui::PointerTracing::on);

        // Captures by reference, which holds because the frame loop returns before these locals
        // end. The caller hears "ready" before the model is told.
        const auto on_shown = [&] {
            tell_caller(app::SignalState::ready, "window");
            model.on_window_shown();
        };
        run_frame_loop(window, model, pages, on_shown,
                       frame_loop_testing(builtin_update_settings().test_build));

        // The launcher that this starts waits for the lock until this one has ended.
        if (model.relaunch) {
            // Starts the installation's entry program, not this executable, with that program's
            // own folder as working folder.
            platform::ProcessStart entry;
            entry.program = entry_program_path({model.installation_folder});
            entry.folder = entry.program.parent_path();
            platform::start_process(entry);
        }
    }

    const Console& console;
    Arguments arguments;
    bool said_ready = false;
};

} // namespace

int run(const std::vector<std::string>& command_line, const Console& console) {
    // Declared outside the try block, so the handler still knows the paths read so far. With
    // `--ready-signal F --setup`, F is stored before the missing value throws, so the failure is
    // written to F and the result is 1.
    Launch launch(console);
    try {
        if (const std::optional<int> exit_code = launch.read_command_line(command_line)) return *exit_code;
        launch.open_or_raise_window();
        return exit_success;
    } catch (const std::exception& error) {
        launch.report_fatal_error(error.what());
        return exit_fatal_error;
    }
}

} // namespace zvr::launcher
