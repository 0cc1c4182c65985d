// The other process of the foundation's tests. The first argument says what it does.
#include "foundation/platform/file.h"
#include "foundation/platform/lock.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "foundation/user_folders.h"

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <io.h>

#include <iostream>
#include <thread>

using namespace zvr;
using namespace std::chrono_literals;

namespace {

void show_window_until_closed() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_CreateWindow("Child", 100, 100, 0);
    // Tells the parent that the window exists and can now be asked to close.
    std::cout << "shown";
    for (SDL_Event event{}; event.type != SDL_EVENT_WINDOW_CLOSE_REQUESTED;)
        SDL_WaitEvent(&event);
    std::cout << ", asked to close";
}

} // namespace

int main() {
    // Text mode would turn each line feed into a carriage return and a line feed, so the parent
    // would not get the exact bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    // Flushes after each output, so that "held" or "shown" reaches the parent while this process
    // is still waiting.
    std::cout << std::unitbuf;
    const auto arguments = platform::command_line_arguments();
    const auto& task = arguments.at(0);

    if (task == "echo") {
        for (const auto& argument : std::span(arguments).subspan(1))
            std::cout << '<' << argument << '>';
        std::cerr << "error";
        return 7;
    }
    if (task == "folders") {
        for (const auto& folder :
             {std::filesystem::current_path(), app::program_folder(), app::user_data_folder()})
            std::cout << platform::to_utf8(folder) << '|';
    } else if (task == "hold-lock") {
        const auto lock =
            platform::try_lock(platform::from_utf8(arguments.at(1)), platform::LockMode::exclusive);
        std::cout << (lock ? "held" : "busy");
        // `lock` lives to the end of this block, so the sleep is what keeps it held.
        std::this_thread::sleep_for(2min);
    } else if (task == "rewrite") {
        // Each round replaces the file with 100,000 copies of one character, so a reader that
        // meets another length or a mixture has caught a half-done write.
        for (int round = 0; round < 30; ++round)
            platform::write_file_atomic(platform::from_utf8(arguments.at(1)),
                                        std::string(100'000, arguments.at(2).front()));
    } else if (task == "show-window") {
        show_window_until_closed();
    }
    return 0;
}
