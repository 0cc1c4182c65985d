/*
 * Checks that any text yields a text scale from 100 to 200 and settings that survive a round trip.
 */
#include "model/launcher_settings.h"

#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    const auto settings = launcher::settings_from_json(text_of(input));
    require(settings.text_scale >= 100 && settings.text_scale <= 200);
    require(launcher::settings_from_json(launcher::settings_to_json(settings)) == settings);
}
