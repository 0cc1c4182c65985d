/*
 * Shows the wait while the game starts, with a Cancel button that calls the model, and a plain
 * notice once the session has left its starting phase. The model must hold a session when this
 * page is drawn.
 */
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/progress_bar.h"
#include "launcher/ui/widgets.h"

#include <chrono>

namespace zvr::launcher::ui {

void Pages::draw_starting_page() {
    const bool on_screen = model.session->phase != SessionPhase::starting;
    title(on_screen ? "RACING" : "STARTING");
    gap(12);
    // Returns before the progress bar and Cancel, which belong to the starting phase only.
    if (on_screen) return text("The game is running. This window comes back when you are done.");

    text(model.session->slow_start(std::chrono::steady_clock::now())
             ? "This takes longer than usual. The first start after an update can be slow. You can keep "
               "waiting, or stop and check the picture settings."
             : "Loading the game data. The game opens its own window.");
    progress_bar({.text = "Starting the game", .cancellable = true}, width_up_to(widest_field));
    gap(12);
    if (button("Cancel")) model.cancel();
}

} // namespace zvr::launcher::ui
