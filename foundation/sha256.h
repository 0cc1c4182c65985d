#pragma once

#include "foundation/bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zvr {

using Sha256Digest = std::array<std::uint8_t, 32>;

/// Incremental SHA-256 (FIPS 180-4), on the processor's SHA extensions where it has them.
class Sha256 {
public:
    void update(ByteView bytes);

    /// The digest of everything given so far. The hasher must not be used afterwards.
    Sha256Digest finish();

private:
    std::array<std::uint32_t, 8> state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> block{};
    std::uint64_t buffered = 0;
    std::uint64_t length = 0;
};

Sha256Digest sha256(ByteView bytes);

/// Two lowercase hexadecimal characters for each byte.
std::string to_hex(ByteView bytes);

/// The form in which every digest is stored and compared: 64 lowercase hexadecimal characters.
std::string sha256_hex(ByteView bytes);

/// Whether `text` has the form that `sha256_hex` gives.
bool is_sha256_hex(std::string_view text);

} // namespace zvr
