/*
 * Looks up one named resource in arbitrary bytes; a find must be nonempty and within the size
 * limit.
 */
#include "older_game/game_data/pe_resources.h"

#include "tests/fuzz/harness.h"

void zvr::fuzz::try_input(ByteView input) {
    if (const auto resource = app::find_gdata_resource(input, "QXSYSTEMFONT8"))
        require(!resource->empty() && resource->size() <= app::max_resource_bytes);
}
