#pragma once

#include <SDL3/SDL_video.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// What the desktop does for the pages: its file chooser and its file manager.
namespace zvr::launcher::ui {

/// What a chooser was opened for.
enum class ChoiceKind { source = 1, destination, installation_folder, repair_source };

enum class Choose { folder, iso_image };

struct ChooserAnswer {
    ChoiceKind kind{};
    /// UTF-8; empty when nothing was chosen.
    std::optional<std::string> path;
    /// The desktop could show no chooser.
    bool unavailable = false;
};

/// Where a chooser leaves its answer. It answers on a thread of its own, and may outlive the pages.
class Choice {
public:
    /// `files` is null after an error, and begins with null when the player cancelled. A path replaces one
    /// that was not taken yet.
    void put(ChoiceKind kind, const char* const* files);

    /// Gives each answer once.
    ChooserAnswer take();

private:
    std::mutex mutex;
    ChooserAnswer answer;
};

/// Opens the chooser near `start`, which may be empty, and does not wait for the player.
void show_chooser(SDL_Window* parent, std::shared_ptr<Choice> choice, ChoiceKind kind, Choose what,
                  const std::filesystem::path& start);

/// Where that chooser opens, as UTF-8; empty for wherever the desktop likes.
std::string chooser_location(std::filesystem::path start, Choose what);

/// Creates the folder when it is missing. False when no file manager could be opened.
bool show_in_file_manager(const std::filesystem::path& folder);

/// The folder's "file:" address.
std::string file_address(const std::filesystem::path& folder);

} // namespace zvr::launcher::ui
