#pragma once

#include "foundation/bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>

// The table of contents with which the data file begins.
namespace zvr::app {

inline constexpr std::size_t resource_count = 425;
inline constexpr std::size_t resource_index_bytes = resource_count * 8;

/// A range of the data file behind the index. Ranges may be empty and may overlap.
struct ResourceEntry {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

using ResourceIndex = std::array<ResourceEntry, resource_count>;

struct ResourceIndexError {
    enum class Code : std::uint32_t {
        index_too_short,
        file_too_short,
        entry_inside_index,
        entry_beyond_file
    };

    Code code;
    /// The first bad entry; `resource_count` when the fault lies in none.
    std::uint64_t entry = resource_count;

    bool operator==(const ResourceIndexError&) const = default;
};

std::expected<ResourceIndex, ResourceIndexError> parse_resource_index(ByteView index_bytes,
                                                                      std::uint64_t file_size);

} // namespace zvr::app
