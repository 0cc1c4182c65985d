/*
 * Helpers that the pages share: a disc search on another thread, the file chooser and typed paths.
 * The search and the chooser are polled for their results, so that drawing goes on meanwhile. A
 * path that the player picks is handed to the model, and the matching text field is brought in
 * line with it.
 */
#include "foundation/platform/paths.h"
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/widgets.h"

#include <chrono>
#include <exception>

namespace zvr::launcher::ui {

// Never waits: a drive may take many seconds to wake.
void Pages::search_discs() {
    // A valid future means that a search is running or its result is not yet collected, so two
    // never overlap. The async policy matters: a deferred task would never report ready below.
    if (!disc_search_started && !disc_search.valid()) {
        disc_search_started = true;
        disc_search = std::async(std::launch::async, find_discs, std::cref(model));
    }
    if (!disc_search.valid() || disc_search.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    try {
        // Throws again what the search threw. Either way the future is no longer valid afterwards,
        // which ends the polling.
        discs = disc_search.get();
    } catch (const std::exception& error) {
        model.log(std::string("disc search: ") + error.what());
        discs.clear();
    }
}

void Pages::open_chooser(ChoiceKind kind, Choose what, const std::filesystem::path& start) {
    page_note.clear();
    show_chooser(window, choice, kind, what, start);
}

void Pages::poll_file_choice() {
    const ChooserAnswer answer = choice->take();
    if (answer.unavailable) page_note = "This desktop has no file chooser. Type the path instead.";
    if (!answer.path) return;

    const std::filesystem::path path = platform::from_utf8(*answer.path);
    switch (answer.kind) {
    case ChoiceKind::source: use_source(path); break;
    case ChoiceKind::destination:
        model.set_destination(path);
        // Left empty for draw_destination_choices to fill with the settled folder.
        destination_text.clear();
        break;
    case ChoiceKind::installation_folder:
        locate_text = *answer.path;
        model.use_installation_folder(path);
        break;
    case ChoiceKind::repair_source:
        repair_source_text = *answer.path;
        model.repair(path);
        break;
    }
}

void Pages::open_folder(const std::filesystem::path& folder) {
    if (!show_in_file_manager(folder)) page_note = "No file manager could be opened.";
}

void Pages::open_folder_button(const std::string& name, const std::filesystem::path& folder) {
    // The button has the same label for each folder, so the name keeps the ids apart.
    const auto id = with_id(name);
    label(name);
    text(platform::to_utf8(folder), palette().muted);
    if (button("Open folder")) open_folder(folder);
}

std::optional<std::filesystem::path> Pages::entered_path(const std::string& name, std::string& typed,
                                                         float width) {
    // An empty field counts as no entry.
    if (!path_field(name, typed, width) || typed.empty()) return std::nullopt;
    return platform::from_utf8(typed);
}

} // namespace zvr::launcher::ui
