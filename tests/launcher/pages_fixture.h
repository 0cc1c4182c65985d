#pragma once

#include "launcher/ui/pages.h"
#include "tests/launcher/screen.h"
#include "tests/model/model_fixture.h"

namespace zvr::launcher::ui {

/// The real pages over a real Model.
class PagesTest : public ModelTest {
protected:
    /// Starts the launcher, or starts it again.
    void open();
    /// The same, but draws no frame yet.
    void open_undrawn();
    /// As the setup program starts it, with a disc in `disc` that no drive holds.
    void open_setup();

    template <class Condition> void wait_until(Condition&& condition) {
        if (!test::eventually([&] { return screen.frame(), condition(); }))
            throw std::runtime_error("the page stayed " + screen.page + "; the log:\n" + logged());
        screen.refresh();
    }
    void wait_for(const std::string& text) {
        wait_until([&] { return screen.shows(text); });
    }
    /// Until no worker thread of the Model runs.
    void wait_for_model();

    /// As a check for updates would leave the Model. Each release is 5 MB.
    void offer_game_versions(const std::vector<std::string>& versions);
    /// A backup of saves that hold `content`.
    void back_up(const std::string& content, const std::string& version) const;

    const std::filesystem::path disc = temp / "disc";
    Pages::DiscFinder disc_finder = [](const Model&) { return std::vector<std::filesystem::path>(); };
    Screen screen{[this] { return draw_frame(); }};
    std::optional<Pages> pages;

private:
    std::string draw_frame();
};

} // namespace zvr::launcher::ui
