#pragma once

#include "foundation/binary_fields.h"
#include "foundation/byte_reader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zvr::test {

/// Bytes in memory as a ByteReader. A read beyond their end is the caller's fault: std::logic_error.
class MemoryReader : public ByteReader {
public:
    explicit MemoryReader(Bytes content) : bytes(std::move(content)) {}

    std::uint64_t size() const override { return bytes.size(); }

    void read_at(std::uint64_t offset, std::span<std::uint8_t> out) const override {
        if (!range_fits(offset, out.size(), bytes.size())) throw std::logic_error("read beyond the end");
        std::ranges::copy(ByteView(bytes).subspan(offset, out.size()), out.begin());
    }

private:
    Bytes bytes;
};

} // namespace zvr::test
