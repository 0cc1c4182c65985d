#include "older_game/game_data/resource_index.h"

#include "foundation/binary_fields.h"
#include "tests/fuzz/harness.h"

/// The input is the data file's size in four bytes, then the index.
void zvr::fuzz::try_input(ByteView input) {
    if (input.size() < sizeof(std::uint32_t)) return;
    const std::uint64_t file_size = u32_at(input, 0);
    const auto index = app::parse_resource_index(input.subspan(sizeof(std::uint32_t)), file_size);
    if (!index) return;
    for (const app::ResourceEntry& entry : *index)
        require(entry.offset >= app::resource_index_bytes &&
                std::uint64_t{entry.offset} + entry.size <= file_size);
}
