/*
 * Builds the pages over a fresh model and draws them for the tests. Every frame of the screen goes
 * through draw_frame, so tests see worker results in the order in which the launcher would show
 * them.
 */
#include "tests/launcher/pages_fixture.h"

#include "foundation/build_info.h"
#include "foundation/platform/folders.h"
#include "tests/support/discs.h"

#include <cstdlib>

namespace zvr::launcher::ui {

void PagesTest::open() {
    open_undrawn();
    screen.refresh();
}

void PagesTest::open_undrawn() {
    // The pages refer to the model, so they go before start puts a new one in its place.
    pages.reset();
    start();
    pages.emplace(*model, screen.handle(), disc_finder);
}

void PagesTest::open_setup() {
    // The suggested folder is this test's own.
    _wputenv_s(L"LOCALAPPDATA", (temp / "local").c_str());
    test::write_small_disc(disc);
    // With no installation folder given, the launcher begins with setup.
    config.installation_folder.clear();
    config.setup_packages.clear();
    for (const auto& recipe : {test::launcher_recipe(this_launcher, test::Program::placeholder),
                               test::game_recipe("1.0.0", test::Program::placeholder)}) {
        const auto file = test::write_package(temp / "packages", recipe);
        config.setup_packages.push_back({file, 0, platform::size_of_file(file).value()});
    }
    open();
    wait_for_model();
}

void PagesTest::wait_for_model() {
    // The search for a disc runs apart from the other work, so both have to be idle.
    wait_until([this] { return model->work == Work::none && !model->look_running(); });
}

void PagesTest::offer_game_versions(const std::vector<std::string>& versions) {
    model->update_check.emplace();
    for (const std::string& version : versions) {
        model->update_check->releases.push_back(
            {.version = version,
             .target = std::string(app::build_target()),
             .size = 5 * MiB,
             .date = "2026-05-01",
             .notes = "Two new tracks, and tyres that grip on wet carpet."});
    }
    // The first version becomes the planned update, so the list must not be empty and should begin
    // with the newest.
    model->plan.game = model->update_check->releases.front();
    model->update_state = UpdateState::available;
    screen.refresh();
}

void PagesTest::back_up(const std::string& content, const std::string& version) const {
    test::write_text(saves, content);
    ASSERT_TRUE(take_backup(saves, version));
}

std::string PagesTest::draw_frame() {
    // Polling comes first so that finished work and a chosen file appear in this very frame. The
    // page id is read last because drawing can change the page.
    model->poll();
    pages->poll_file_choice();
    pages->draw(ImGui::GetIO().DisplaySize);
    return pages->page_id();
}

} // namespace zvr::launcher::ui
