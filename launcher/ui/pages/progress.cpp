/*
 * Shows one running task with its step, bar, amounts and a cancel button, all drawn from a single
 * snapshot of the progress so that they agree within a frame.
 */
#include "launcher/ui/layout.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/progress_bar.h"
#include "launcher/ui/scopes.h"
#include "launcher/ui/widgets.h"

namespace zvr::launcher::ui {

void Pages::draw_progress_page(const char* page_title) {
    const Progress progress = model.progress();
    title(page_title);
    gap(12);
    {
        const auto font = with_font(Face::semibold, 19);
        text(progress.text.empty() ? "Getting ready" : progress.text);
    }
    progress_bar(progress, width_up_to(widest_field));
    // A total of 0 means the amount is unknown, so no figures are shown.
    text(progress.total != 0 ? format_size(progress.done) + " of " + format_size(progress.total)
                             : "Working...",
         palette().muted);
    gap(12);

    const bool stopping = model.cancel_requested();
    // Once cancelling is requested the button stays visible but disabled, which prevents a second
    // request and tells the player that it was heard.
    if (button(stopping ? "Stopping at a safe point..." : "Cancel", ButtonKind::normal,
               !stopping && progress.cancellable))
        model.cancel();
    if (!stopping && !progress.cancellable)
        text("This step is short and finishes on its own.", palette().muted);
}

} // namespace zvr::launcher::ui
