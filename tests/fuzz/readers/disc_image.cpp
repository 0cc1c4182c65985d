#include "foundation/text.h"
#include "older_game/iso9660/image.h"
#include "tests/fuzz/harness.h"
#include "tests/support/memory_reader.h"

#include <algorithm>

void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher::iso9660;
    constexpr std::size_t system_area_bytes = 32 * KiB;
    const test::MemoryReader reader(placed_at(system_area_bytes, input));
    try {
        const Image image(&reader);
        for (const Entry& entry : image.list(image.root())) {
            require(std::ranges::all_of(entry.name, is_printable_ascii));
            if (entry.is_dir) image.list(entry);
        }
    } catch (const Error&) { // NOLINT(bugprone-empty-catch): the reader's refusal.
    }
}
