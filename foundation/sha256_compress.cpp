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

// With AVX2 the message schedule of two blocks is worked out at once, one block in each 128-bit lane. The
// rounds stay scalar, since each needs the one before; BMI2 rotates without a move and BMI1 has and-not.

constexpr std::size_t rounds_per_block = 64;
constexpr std::size_t lane_width = 4;
constexpr std::size_t groups = rounds_per_block / lane_width;

/// The words of two schedules with the round constants added: for each group of four rounds, the first
/// block's four words, then the second's.
using Scheduled = std::array<std::uint32_t, 2 * rounds_per_block>;

// Windows passes a __m256i through memory, so the helpers that take one are always inlined.

template <int count> [[gnu::target("avx2"), gnu::always_inline]] inline __m256i rotate_right(__m256i words) {
    return _mm256_or_si256(_mm256_srli_epi32(words, count), _mm256_slli_epi32(words, 32 - count));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i xor3(__m256i a, __m256i b, __m256i c) {
    return _mm256_xor_si256(_mm256_xor_si256(a, b), c);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i small_sigma0(__m256i words) {
    return xor3(rotate_right<7>(words), rotate_right<18>(words), _mm256_srli_epi32(words, 3));
}

/// σ1 of the word that fills both halves of each 64-bit lane, in the lane's low half; the high half is junk.
/// A 64-bit shift of a doubled word is a rotation of it.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i small_sigma1_of_doubled(__m256i doubled) {
    return xor3(_mm256_srli_epi64(doubled, 17), _mm256_srli_epi64(doubled, 19),
                _mm256_srli_epi32(doubled, 10));
}

/// Words 0 and 2 of each lane moved to 0 and 1 (`to_high` false) or to 2 and 3, with zeros beside them.
template <bool to_high>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i even_words_packed(__m256i words) {
    // An index with its top bit set gives a zero byte.
    constexpr char z = -1;
    const __m256i low = _mm256_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, z, z, z, z, z, z, z, z, //
                                         0, 1, 2, 3, 8, 9, 10, 11, z, z, z, z, z, z, z, z);
    const __m256i high = _mm256_setr_epi8(z, z, z, z, z, z, z, z, 0, 1, 2, 3, 8, 9, 10, 11, //
                                          z, z, z, z, z, z, z, z, 0, 1, 2, 3, 8, 9, 10, 11);
    return _mm256_shuffle_epi8(words, to_high ? high : low);
}

/// The next four words of each schedule from the sixteen before them, given oldest first.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i next_words(__m256i w0, __m256i w1, __m256i w2,
                                                                      __m256i w3) {
    const __m256i fifteen_back = _mm256_alignr_epi8(w1, w0, 4);
    const __m256i seven_back = _mm256_alignr_epi8(w3, w2, 4);
    const __m256i partial = _mm256_add_epi32(_mm256_add_epi32(w0, small_sigma0(fifteen_back)), seven_back);
    // Each word needs the one two places back, so the last two wait for the first two.
    const __m256i first_two = _mm256_add_epi32(
        partial, even_words_packed<false>(small_sigma1_of_doubled(_mm256_shuffle_epi32(w3, 0b11'11'10'10))));
    return _mm256_add_epi32(first_two, even_words_packed<true>(small_sigma1_of_doubled(
                                           _mm256_shuffle_epi32(first_two, 0b01'01'00'00))));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i load_pair(const std::uint8_t* first,
                                                                     const std::uint8_t* second) {
    const __m256i big_endian = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, //
                                                3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(load(first)), load(second), 1),
                               big_endian);
}

/// The schedules of the next pair worked out a group of four words at a time, so that the rounds of the block
/// before can run between the steps: the vector units then work while the scalar ones do.
class PairSchedule {
public:
    /// A last block alone fills both lanes.
    PairSchedule(ByteView blocks, Scheduled& out)
        : first(blocks.data()), second(blocks.size() > block_size ? first + block_size : first), out(out) {}

    [[gnu::target("avx2"), gnu::always_inline]] void step(std::size_t group) {
        __m256i& words = ring[group % 4];
        if (group < 4)
            words = load_pair(first + 16 * group, second + 16 * group);
        else
            words = next_words(words, ring[(group + 1) % 4], ring[(group + 2) % 4], ring[(group + 3) % 4]);
        const __m256i constants = _mm256_broadcastsi128_si256(load(&round_constants[4 * group]));
        _mm256_store_si256(reinterpret_cast<__m256i*>(&out[2 * lane_width * group]),
                           _mm256_add_epi32(words, constants));
    }

private:
    const std::uint8_t* first;
    const std::uint8_t* second;
    Scheduled& out;
    // The last sixteen words of each schedule, as a ring. Unrolling keeps it in registers.
    __m256i ring[4]{};
};

[[gnu::target("bmi,bmi2")]] std::uint32_t big_sigma0(std::uint32_t a) {
    return std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
}

[[gnu::target("bmi,bmi2")]] std::uint32_t big_sigma1(std::uint32_t e) {
    return std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
}

/// The sixty-four rounds of the block in lane `lane` of `scheduled`, with half of the steps of `meanwhile`
/// between them: the first half for the first lane, the second for the second.
[[gnu::target("avx2,bmi,bmi2"), gnu::always_inline]] inline void
rounds(State& state, const Scheduled& scheduled, std::size_t lane, PairSchedule& meanwhile) {
    auto [a, b, c, d, e, f, g, h] = state;
    // The majority is b ^ ((a ^ b) & (b ^ c)), and one round's a ^ b is the next one's b ^ c.
    std::uint32_t b_xor_c = b ^ c;
#pragma GCC unroll 64
    for (std::size_t t = 0; t < rounds_per_block; ++t) {
        if (t % (2 * lane_width) == 0) meanwhile.step(lane * groups / 2 + t / (2 * lane_width));
        const std::uint32_t input =
            scheduled[2 * lane_width * (t / lane_width) + lane_width * lane + t % lane_width];
        // The choice's two halves share no bit: added, they leave the order of the sum free.
        const std::uint32_t t1 = h + input + big_sigma1(e) + (e & f) + _andn_u32(e, g);
        const std::uint32_t a_xor_b = a ^ b;
        const std::uint32_t t2 = big_sigma0(a) + (b ^ (a_xor_b & b_xor_c));
        b_xor_c = a_xor_b;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const State working{a, b, c, d, e, f, g, h};
    for (std::size_t word = 0; word < state.size(); ++word)
        state[word] += working[word];
}

/// XCR0 can be read only where the system has turned XSAVE on, which leaf 1 tells.
[[gnu::target("xsave")]] std::uint64_t saved_register_state(std::uint32_t leaf1_ecx) {
    return (leaf1_ecx & bit_OSXSAVE) ? _xgetbv(0) : 0;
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

[[gnu::target("avx2,bmi,bmi2")]] void with_avx2(State& state, ByteView blocks) {
    if (blocks.empty()) return;
    // The pair whose rounds run, and the next one.
    alignas(32) std::array<Scheduled, 2> scheduled;
    PairSchedule first(blocks, scheduled[0]);
#pragma GCC unroll 16
    for (std::size_t group = 0; group < groups; ++group)
        first.step(group);

    for (std::size_t current = 0;; current ^= 1) {
        const bool lone = blocks.size() == block_size;
        const auto rest = blocks.subspan(lone ? block_size : 2 * block_size);
        // After the last blocks their own schedule is worked out again, for nothing: that costs less than a
        // test in each group, and keeps the ring in registers.
        PairSchedule next(rest.empty() ? blocks : rest, scheduled[current ^ 1]);
        rounds(state, scheduled[current], 0, next);
        if (lone) return;
        rounds(state, scheduled[current], 1, next);
        if (rest.empty()) return;
        blocks = rest;
    }
}

bool can_run_avx2(const Features& features) {
    // The system saves the upper halves of the YMM registers on a switch of threads only where XCR0 says so.
    constexpr std::uint64_t sse_and_avx_state = 0b110;
    const bool system_saves_ymm = (features.leaf1_ecx & bit_OSXSAVE) && (features.leaf1_ecx & bit_AVX) &&
                                  (features.xcr0 & sse_and_avx_state) == sse_and_avx_state;
    constexpr std::uint32_t avx2_bmi_bmi2 = bit_AVX2 | bit_BMI | bit_BMI2;
    return system_saves_ymm && (features.leaf7_ebx & avx2_bmi_bmi2) == avx2_bmi_bmi2;
}

bool has_avx2() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    Features features;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    features.leaf1_ecx = ecx;
    features.xcr0 = saved_register_state(ecx);
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    features.leaf7_ebx = ebx;
    return can_run_avx2(features);
}

Function fastest(bool extensions, bool avx2) {
    if (extensions) return with_extensions;
    if (avx2) return with_avx2;
    return portable;
}

} // namespace zvr::sha256_compress
