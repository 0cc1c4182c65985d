/*
 * Hashes input that arrives in pieces of any size, though the compression function takes only
 * whole blocks. update() keeps the incomplete tail for the next call, and finish() sends the
 * padding through update() as well, so the last block takes the same path.
 */
#include "foundation/sha256.h"

#include "foundation/sha256_compress.h"
#include "foundation/text.h"

#include <algorithm>

namespace zvr {
namespace {

using sha256_compress::block_size;

// Fills from the last byte backwards: 0x0102 in four bytes gives 00 00 01 02.
void store_big_endian(std::uint64_t value, std::span<std::uint8_t> out) {
    for (auto byte = out.rbegin(); byte != out.rend(); ++byte, value >>= 8)
        *byte = static_cast<std::uint8_t>(value);
}

} // namespace

Sha256::Sha256() {
    // The processor does not change, so it is asked once.
    static const Compress fastest =
        sha256_compress::fastest(sha256_compress::has_extensions(), sha256_compress::has_avx2());
    compress = fastest;
}

void Sha256::update(ByteView bytes) {
    length += bytes.size();
    if (buffered != 0) {
        const auto taken = std::min<std::size_t>(bytes.size(), block_size - buffered);
        std::ranges::copy(bytes.first(taken), block.data() + buffered);
        bytes = bytes.subspan(taken);
        buffered += taken;
        if (buffered < block_size) return;
        compress(state, block);
    }
    // Whole blocks go straight from the input: 150 bytes leave 22 buffered and compress 128.
    buffered = bytes.size() % block_size;
    compress(state, bytes.first(bytes.size() - buffered));
    std::ranges::copy(bytes.last(buffered), block.begin());
}

Sha256Digest Sha256::finish() {
    constexpr std::size_t length_size = 8;
    constexpr std::size_t length_offset = block_size - length_size;
    // Counts the bytes from 0x80 up to the length field. With 3 buffered it is 53, as 3 + 53 + 8 =
    // 64; with 60 the length no longer fits, so it is 60 and the total 128. The largest is 64, at
    // 56 buffered, which just fits the array.
    const std::size_t fill = (buffered < length_offset ? 0 : block_size) + length_offset - buffered;

    std::array<std::uint8_t, block_size + length_size> padding{0x80};
    // The length in bits must be stored before update() adds the padding to it.
    store_big_endian(length * 8, std::span(padding).subspan(fill, length_size));
    update(std::span(padding).first(fill + length_size));

    Sha256Digest digest{};
    for (std::size_t word = 0; word < state.size(); ++word)
        store_big_endian(state[word], std::span(digest).subspan(4 * word, 4));
    return digest;
}

Sha256Digest sha256(ByteView bytes) {
    Sha256 hasher;
    hasher.update(bytes);
    return hasher.finish();
}

std::string to_hex(ByteView bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string sha256_hex(ByteView bytes) {
    return to_hex(sha256(bytes));
}

bool is_sha256_hex(std::string_view text) {
    return is_lowercase_hex(text, 2 * sizeof(Sha256Digest));
}

} // namespace zvr
