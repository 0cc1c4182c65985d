#pragma once

#include "foundation/bytes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The resources of a 32-bit Windows program (PE32). Whatever is wrong with the bytes gives an empty result.
namespace zvr::app {

inline constexpr std::uint64_t max_resource_bytes = 64 * KiB;

struct PeSection {
    std::uint32_t virtual_address = 0;
    std::uint32_t virtual_size = 0;
    std::uint32_t raw_offset = 0;
    std::uint32_t raw_size = 0;
};

/// Where `length` bytes at a relative virtual address lie in the file. The first section that spans them
/// decides; empty when its part of the file does not hold them all.
std::optional<std::uint64_t> rva_to_file_offset(const std::vector<PeSection>& sections, std::uint32_t rva,
                                                std::uint32_t length, std::uint64_t file_size);

/// The offset of the subdirectory called `name`, in any letter case, of the directory at `directory`.
/// Both offsets count from the start of `resource`, the whole resource table.
std::optional<std::uint32_t> find_resource_entry(ByteView resource, std::uint64_t directory,
                                                 std::string_view name);

/// A copy of the resource `name` of the type "GDATA": the German one where there is one, else the first.
/// It holds from 1 to `max_resource_bytes` bytes.
std::optional<Bytes> find_gdata_resource(ByteView program, std::string_view name);

} // namespace zvr::app
