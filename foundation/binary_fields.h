#pragma once

#include "foundation/bytes.h"

#include <concepts>
#include <cstddef>
#include <cstdint>

// For readers of binary formats, whose offsets and lengths come from the bytes being read.
namespace zvr {

/// Whether `length` bytes from `offset` lie within `size` bytes. No values can make it overflow.
constexpr bool range_fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}

/// The little-endian number at `offset`. The caller has made sure that all its bytes are there.
template <std::unsigned_integral Number>
constexpr Number little_endian_at(ByteView bytes, std::size_t offset) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        value |= std::uint64_t{bytes[offset + i]} << (8 * i);
    return static_cast<Number>(value);
}

constexpr std::uint16_t u16_at(ByteView bytes, std::size_t offset) {
    return little_endian_at<std::uint16_t>(bytes, offset);
}

constexpr std::uint32_t u32_at(ByteView bytes, std::size_t offset) {
    return little_endian_at<std::uint32_t>(bytes, offset);
}

} // namespace zvr
