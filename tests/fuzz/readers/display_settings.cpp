/*
 * Checks that a reported problem comes only with default settings, and that settings survive being
 * written and read again.
 */
#include "model/display_settings.h"

#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    const auto loaded = app::parse_display_settings(text_of(input));
    require(!loaded.problem || loaded.settings == app::DisplaySettings{});
    require(app::parse_display_settings(app::display_settings_text(loaded.settings)).settings ==
            loaded.settings);
}
