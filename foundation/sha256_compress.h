#pragma once

#include "foundation/bytes.h"

#include <array>
#include <cstdint>

// The three compression functions behind Sha256. Each folds whole 64-byte blocks into `state`.
namespace zvr::sha256_compress {

inline constexpr std::size_t block_size = 64;

using State = std::array<std::uint32_t, 8>;
using Function = void (*)(State& state, ByteView blocks);

void portable(State& state, ByteView blocks);

/// Only where `has_extensions()` says so.
void with_extensions(State& state, ByteView blocks);

bool has_extensions();

/// Only where `has_avx2()` says so.
void with_avx2(State& state, ByteView blocks);

/// AVX2, BMI1 and BMI2, with a system that saves the YMM registers.
bool has_avx2();

/// What cpuid (ECX of leaf 1, EBX of leaf 7) and xgetbv (XCR0) tell of the processor and the system.
struct Features {
    std::uint32_t leaf1_ecx = 0;
    std::uint32_t leaf7_ebx = 0;
    std::uint64_t xcr0 = 0;
};

/// What `has_avx2` judges from.
bool can_run_avx2(const Features& features);

/// The fastest of the three on a processor that has the SHA extensions or AVX2 as said.
Function fastest(bool extensions, bool avx2);

} // namespace zvr::sha256_compress
