/*
 * Opens the desktop's file dialogs and its file manager through SDL. show_chooser returns at once;
 * the answer arrives later in on_file_chosen, which stores it in the shared Choice, where take
 * picks it up. The Choice's mutex guards the handover between the two threads. Paths leave here as
 * UTF-8, either as a dialog's starting place or as an address.
 */
#include "launcher/ui/desktop.h"

#include "foundation/platform/file_error.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/text.h"

#include <SDL3/SDL_dialog.h>
#include <SDL3/SDL_misc.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace zvr::launcher::ui {
namespace {

// SDL reads these until the dialog has closed.
constexpr std::array<SDL_DialogFileFilter, 2> image_filters{{{"ISO disc images", "iso"}, {"All files", "*"}}};

// Travels through SDL as a plain pointer. Its share in the Choice keeps that alive until the
// dialog has answered, even if the pages are gone by then.
struct Request {
    std::shared_ptr<Choice> choice;
    ChoiceKind kind;
};

/// SDL calls this exactly once for each dialog, which makes it the owner of the request.
void SDLCALL on_file_chosen(void* user_data, const char* const* files, int /*filter*/) {
    const std::unique_ptr<Request> request(static_cast<Request*>(user_data));
    request->choice->put(request->kind, files);
}

bool stands_in_an_address(char c) {
    return is_ascii_letter(c) || is_ascii_digit(c) || std::string_view("/-_.~:").contains(c);
}

std::string percent_encoded(char c) {
    // The cast matters where char is signed: a byte of a non-ASCII letter would give a negative
    // index. Byte 195 becomes "%C3", as 195 = 12 * 16 + 3.
    constexpr std::string_view digits = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    return {'%', digits[byte / 16], digits[byte % 16]};
}

} // namespace

void Choice::put(ChoiceKind kind, const char* const* files) {
    const std::scoped_lock lock(mutex);
    // After a cancelled dialog neither branch runs, so an answer that still waits is left as it
    // was. The path is copied, because SDL's list does not outlast the callback.
    if (!files) {
        answer.unavailable = true;
    } else if (files[0]) {
        answer.kind = kind;
        answer.path = files[0];
    }
}

ChooserAnswer Choice::take() {
    const std::scoped_lock lock(mutex);
    // Leaves an empty answer behind, so asking again before the next put yields no path.
    return std::exchange(answer, {});
}

void show_chooser(SDL_Window* parent, std::shared_ptr<Choice> choice, ChoiceKind kind, Choose what,
                  const std::filesystem::path& start) {
    const std::string location = chooser_location(start, what);
    const char* location_or_none = location.empty() ? nullptr : location.c_str();
    auto request = std::make_unique<Request>(std::move(choice), kind);
    if (what == Choose::iso_image) {
        // From here the callback frees the request, so nothing may touch it after the call.
        SDL_ShowOpenFileDialog(on_file_chosen, request.release(), parent, image_filters.data(),
                               static_cast<int>(image_filters.size()), location_or_none,
                               /*allow_many=*/false);
    } else {
        SDL_ShowOpenFolderDialog(on_file_chosen, request.release(), parent, location_or_none,
                                 /*allow_many=*/false);
    }
}

std::string chooser_location(std::filesystem::path start, Choose what) {
    // A disc image stands for the folder that holds it, whatever the case of its extension:
    // "/games/Race.ISO" gives "/games/" for an image and "/games" for a folder. A bare "Race.iso"
    // has no parent and gives an empty text.
    if (ascii_lower(platform::to_utf8(start.extension())) == ".iso") start = start.parent_path();
    // Without a separator at its end, the file dialog takes the last part for a file's name.
    if (what == Choose::iso_image && !start.empty()) start /= "";
    return platform::to_utf8(start);
}

bool show_in_file_manager(const std::filesystem::path& folder) {
    try {
        platform::create_folders(folder);
    } catch (const platform::FileError&) { // NOLINT(bugprone-empty-catch): the file manager will complain.
    }
    return SDL_OpenURL(file_address(folder).c_str());
}

std::string file_address(const std::filesystem::path& folder) {
    std::string text = platform::to_utf8(folder);
    std::ranges::replace(text, '\\', '/');
    std::string address = text.starts_with('/') ? "file://" : "file:///";
    for (const char c : text)
        address += stands_in_an_address(c) ? std::string(1, c) : percent_encoded(c);
    return address;
}

} // namespace zvr::launcher::ui
