#pragma once

#include "foundation/bytes.h"
#include "foundation/sha256_compress.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zvr {

using Sha256Digest = std::array<std::uint8_t, 32>;

/// Incremental SHA-256 (FIPS 180-4), by default with the fastest compression function the processor can run.
class Sha256 {
public:
    using Compress = sha256_compress::Function;

    Sha256();

    /// With another of the compression functions in place of the fastest, so that they can be compared.
    explicit Sha256(Compress chosen) : compress(chosen) {}

    void update(ByteView bytes);

    /// The digest of everything given so far. The hasher must not be used afterwards.
    Sha256Digest finish();

private:
    Compress compress;
    sha256_compress::State state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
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
