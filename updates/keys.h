#pragma once

#include "foundation/bytes.h"

#include <array>
#include <cstdint>
#include <span>

// Ed25519. Any thread may call. The launcher only verifies: it holds no seed.
namespace zvr::launcher {

using PublicKey = std::array<std::uint8_t, 32>;
using KeySeed = std::array<std::uint8_t, 32>;

PublicKey public_key_from_seed(std::span<const std::uint8_t, 32> seed);

Bytes sign_message(const KeySeed& seed, ByteView message);

/// False also for a signature of the wrong length.
bool is_valid_signature(const PublicKey& public_key, ByteView message, ByteView signature);

} // namespace zvr::launcher
