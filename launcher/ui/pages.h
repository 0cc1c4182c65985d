#pragma once

#include "launcher/monitor_list.h"
#include "launcher/ui/desktop.h"
#include "model/model.h"

#include <imgui.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zvr::launcher::ui {

/// In the order of the rail.
enum class Tab { play, picture, versions, saves, repair, settings };

struct VersionRow;

/// Everything inside the launcher's window. Each frame is drawn afresh from the Model; the members here are
/// only what the player has typed, selected or armed. Main thread only.
///
/// A button calls the Model while its page is still being drawn, and that may replace the message, the plan
/// or the installation. A page therefore copies what it still needs after a button.
class Pages {
public:
    /// Runs on a thread of its own.
    using DiscFinder = std::function<std::vector<std::filesystem::path>(const Model&)>;

    /// The Model and the window must outlive the pages, whose end waits for a running disc search.
    Pages(Model& shown_model, SDL_Window* launcher_window, DiscFinder disc_finder = &Model::look_for_discs);

    /// Call once in each Dear ImGui frame.
    void draw(ImVec2 size);

    /// Acts on what the file chooser has answered since the last call.
    void poll_file_choice();

    void refresh_monitors();

    /// The name of the current page in the trace.
    std::string page_id() const;

private:
    enum class Layout { wide, narrow };
    enum class RailLayout { column, wrapped_row, scrolling_row };
    enum class Direction { none, left, right };
    enum class SetupStep { disc = 1, destination = 2 };
    enum class RowOutcome { kept, removed };

    // pages.cpp
    bool shows_rail() const;
    ImVec2 content_padding(Layout layout) const;
    void draw_content();
    void draw_selected_tab();
    void handle_navigation();

    // What several pages use: pages/shared.cpp
    void search_discs();
    void open_chooser(ChoiceKind kind, Choose what, const std::filesystem::path& start = {});
    void open_folder(const std::filesystem::path& folder);
    void open_folder_button(const std::string& name, const std::filesystem::path& folder);
    /// The path in a field, once the player has entered one.
    static std::optional<std::filesystem::path> entered_path(const std::string& name, std::string& typed,
                                                             float width);

    // pages/rail.cpp
    void draw_rail(ImVec2 size, Layout layout);
    void draw_rail_items(RailLayout layout);
    void select_tab(Tab chosen);
    bool offers_update() const;

    // pages/notice.cpp
    void draw_notice();
    void draw_notice_actions(MessageAction action, bool& first_in_row);
    void draw_repair_sources(bool& first_in_row);

    // pages/setup.cpp
    void draw_setup_pages();
    void draw_disc_page();
    void draw_source_choices();
    void use_source(const std::filesystem::path& source);
    void draw_destination_page();
    void draw_destination_choices();
    void draw_install_buttons();
    void draw_ready_to_race_page();

    // pages/recovery.cpp
    void draw_not_installed_page();
    void draw_recovery_pages();
    void draw_installation_finder(const std::string& name, float width);

    // One file for each of the others.
    void draw_play_page();
    void draw_play_button(float width);
    void draw_status_card();
    void draw_starting_page();
    void draw_progress_page(const char* page_title);
    void draw_picture_page();
    void draw_versions_page();
    RowOutcome draw_version_row(const VersionRow& row);
    void draw_saves_page();
    bool restore_confirmed(std::size_t number);
    void draw_repair_page();
    void draw_settings_page();
    void draw_menu_entry_toggle();
    /// A failure is only logged.
    void set_menu_entry(bool add);

    Model& model;
    SDL_Window* window;
    Tab tab = Tab::play;

    /// The main button is still to get the focus, once.
    bool focus_play = true;
    /// What was pressed in the last frame, and where the focus was then.
    Direction nav_direction = Direction::none;
    ImGuiID nav_last_id = 0;
    bool rail_focused = false;
    /// Requests for this frame.
    bool focus_rail = false;
    bool focus_content = false;
    /// The item that had the focus is gone.
    bool content_focusable = false;
    /// The tab that a scrolling tab row has been scrolled to.
    std::optional<Tab> tab_in_view;

    SetupStep setup_step = SetupStep::disc;
    bool first_look_done = false;
    /// The field keeps what was typed until the look at it has ended.
    bool destination_typed = false;
    bool add_to_menu = true;
    std::string source_text;
    std::string destination_text;
    std::string locate_text;
    std::string repair_source_text;

    /// The label of the destructive button that has been pressed once.
    std::string armed_confirmation;

    DiscFinder find_discs;
    std::vector<std::filesystem::path> discs;
    std::future<std::vector<std::filesystem::path>> disc_search;
    /// Cleared to ask for another search.
    bool disc_search_started = false;

    // Too slow to ask for in every frame; empty until a page needs them.
    std::optional<std::vector<BackupEntry>> backups;
    std::optional<bool> menu_entry_present;
    MonitorList monitors;

    std::shared_ptr<Choice> choice = std::make_shared<Choice>();
    /// Shown above the Model's message until the player moves on.
    std::string page_note;
};

} // namespace zvr::launcher::ui
