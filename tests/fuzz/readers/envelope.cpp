/*
 * Checks that an accepted envelope survives being written and read again; a refusal with
 * LauncherError simply ends the run.
 */
#include "updates/envelope.h"

#include "foundation/launcher_error.h"
#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher;
    Envelope envelope;
    try {
        envelope = parse_envelope(text_of(input));
    } catch (const LauncherError&) {
        return;
    }
    require(parse_envelope(write_envelope(envelope)) == envelope);
}
