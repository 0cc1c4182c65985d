#pragma once

#include <cstdint>
#include <span>

namespace zvr {

/// A source of known size from which any range can be read. Used by one thread at a time.
class ByteReader {
public:
    virtual ~ByteReader() = default;

    virtual std::uint64_t size() const = 0;

    /// Fills all of `out` with the bytes at `offset`, or throws and leaves `out` undefined.
    virtual void read_at(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

} // namespace zvr
