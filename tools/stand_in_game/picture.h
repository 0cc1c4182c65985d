#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace zvr::stand_in {

/// A plain window with a few lines of text. It is on screen once constructed.
class Picture {
public:
    /// Throws std::runtime_error when there is no display.
    explicit Picture(std::vector<std::string> text_lines);

    /// Handles the waiting events. True once the player has closed the window or pressed Escape.
    bool poll_closed();

private:
    struct WindowCloser {
        void operator()(SDL_Window* window) const;
    };

    void draw();

    std::vector<std::string> lines;
    std::unique_ptr<SDL_Window, WindowCloser> window;
};

} // namespace zvr::stand_in
