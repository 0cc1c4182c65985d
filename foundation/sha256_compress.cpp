#include "foundation/sha256_compress.h"

#include <cpuid.h>
#include <immintrin.h>

#include <bit>

namespace zvr::sha256_compress {
namespace {

constexpr std::array<std::uint32_t, 64> round_constants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::array<std::uint32_t, 64> schedule_of(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t t = 0; t < 16; ++t)
        for (std::size_t byte = 0; byte < 4; ++byte)
            w[t] = w[t] << 8 | block[4 * t + byte];
    for (std::size_t t = 16; t < 64; ++t) {
        const auto sigma0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const auto sigma1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + sigma0 + w[t - 7] + sigma1;
    }
    return w;
}

void compress_block(State& state, const std::uint8_t* block) {
    const auto w = schedule_of(block);
    State working = state;
#pragma GCC unroll 64
    for (std::size_t t = 0; t < 64; ++t) {
        const auto [a, b, c, d, e, f, g, h] = working;
        const auto sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const auto sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const auto t1 = h + sum1 + ((e & f) ^ (~e & g)) + round_constants[t] + w[t];
        const auto t2 = sum0 + ((a & b) ^ (a & c) ^ (b & c));
        working = {t1 + t2, a, b, c, d + t1, e, f, g};
    }
    for (std::size_t word = 0; word < state.size(); ++word)
        state[word] += working[word];
}

__m128i load(const void* from) {
    return _mm_loadu_si128(static_cast<const __m128i*>(from));
}

} // namespace

void portable(State& state, ByteView blocks) {
    for (; !blocks.empty(); blocks = blocks.subspan(block_size))
        compress_block(state, blocks.data());
}

[[gnu::target("sha,sse4.1")]] void with_extensions(State& state, ByteView blocks) {
    const __m128i big_endian = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);

    // The instructions keep the eight words as ABEF and CDGH, with the first letter in the highest lane.
    State lanes{state[5], state[4], state[1], state[0], state[7], state[6], state[3], state[2]};
    __m128i abef = load(&lanes[0]);
    __m128i cdgh = load(&lanes[4]);

    for (; !blocks.empty(); blocks = blocks.subspan(block_size)) {
        const __m128i abef_before = abef;
        const __m128i cdgh_before = cdgh;
        // The last sixteen words of the schedule, as a ring. Unrolling keeps it in registers.
        __m128i ring[4]{};
#pragma GCC unroll 16
        for (std::size_t group = 0; group < 16; ++group) {
            __m128i& words = ring[group % 4];
            if (group < 4) {
                words = _mm_shuffle_epi8(load(&blocks[16 * group]), big_endian);
            } else {
                const __m128i newest = ring[(group + 3) % 4];
                const __m128i seven_back = _mm_alignr_epi8(newest, ring[(group + 2) % 4], 4);
                const __m128i oldest = _mm_sha256msg1_epu32(words, ring[(group + 1) % 4]);
                words = _mm_sha256msg2_epu32(_mm_add_epi32(oldest, seven_back), newest);
            }
            const __m128i input = _mm_add_epi32(words, load(&round_constants[4 * group]));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, input);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_unpackhi_epi64(input, input));
        }
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(&lanes[0]), abef);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&lanes[4]), cdgh);
    state = {lanes[3], lanes[2], lanes[7], lanes[6], lanes[1], lanes[0], lanes[5], lanes[4]};
}

bool has_extensions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_SSSE3) || !(ecx & bit_SSE4_1)) return false;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & bit_SHA);
}

} // namespace zvr::sha256_compress
