#include "foundation/text.h"
#include "older_game/iso9660/image.h"
#include "tests/fuzz/harness.h"
#include "tests/support/memory_reader.h"

#include <algorithm>

/// The input is the image without its system area, which no reader looks at.
void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher::iso9660;
    constexpr std::size_t system_area_bytes = 32 * KiB;
    Bytes bytes(system_area_bytes);
    bytes.insert(bytes.end(), input.begin(), input.end());
    const test::MemoryReader reader(std::move(bytes));
    try {
        const Image image(&reader);
        for (const Entry& entry : image.list(image.root())) {
            require(std::ranges::all_of(entry.name, is_printable_ascii));
            if (entry.is_dir) image.list(entry);
        }
    } catch (const Error&) {
        // The reader's own refusal.
    }
}
