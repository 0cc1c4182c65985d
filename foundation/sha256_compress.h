#pragma once

#include "foundation/bytes.h"

#include <array>
#include <cstdint>

// The two compression functions behind Sha256. Each folds whole 64-byte blocks into `state`.
namespace zvr::sha256_compress {

inline constexpr std::size_t block_size = 64;

using State = std::array<std::uint32_t, 8>;

void portable(State& state, ByteView blocks);

/// Only where `has_extensions()` says so.
void with_extensions(State& state, ByteView blocks);

bool has_extensions();

} // namespace zvr::sha256_compress
