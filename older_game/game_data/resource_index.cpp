/*
 * Turns the fixed-size index at the head of the data file into a table of ranges. Parsing stops at
 * the first bad entry, so a returned table has only ranges that start behind the index and end
 * within the file.
 */
#include "older_game/game_data/resource_index.h"

#include "foundation/binary_fields.h"

namespace zvr::app {

std::expected<ResourceIndex, ResourceIndexError> parse_resource_index(ByteView index_bytes,
                                                                      std::uint64_t file_size) {
    using enum ResourceIndexError::Code;
    // 3400 / 425 = 8 bytes: a 32-bit offset, then a 32-bit size.
    constexpr std::size_t entry_bytes = resource_index_bytes / resource_count;
    if (index_bytes.size() < resource_index_bytes)
        return std::unexpected(ResourceIndexError{index_too_short});
    if (file_size < resource_index_bytes) return std::unexpected(ResourceIndexError{file_too_short});

    ResourceIndex index;
    for (std::size_t number = 0; number < resource_count; ++number) {
        const ByteView stored = index_bytes.subspan(number * entry_bytes, entry_bytes);
        const ResourceEntry entry{.offset = u32_at(stored, 0), .size = u32_at(stored, 4)};
        // Holds for empty entries as well: the lowest offset accepted is 3400.
        if (entry.offset < resource_index_bytes)
            return std::unexpected(ResourceIndexError{entry_inside_index, number});
        if (!range_fits(entry.offset, entry.size, file_size))
            return std::unexpected(ResourceIndexError{entry_beyond_file, number});
        index[number] = entry;
    }
    return index;
}

} // namespace zvr::app
