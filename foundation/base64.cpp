/*
 * Converts between bytes and base64 text by way of a bit buffer: `bits` takes in new bits at the
 * low end and `waiting` says how many of them are still unwritten. Bits already written may run
 * off the top of `bits`, which does no harm to an unsigned number.
 */
#include "foundation/base64.h"

#include <stdexcept>

namespace zvr::launcher {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string_view without_padding(std::string_view text) {
    for (int count = 0; count < 2 && text.ends_with('='); ++count)
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string base64_encode(ByteView bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int waiting = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (waiting += 8; waiting >= 6; waiting -= 6)
            text += alphabet[bits >> (waiting - 6) & 63];
    }
    // One or two bytes left over are filled up with zero bits: the single byte 77 gives "T", then
    // 1 shifted to 16, "Q", and padding makes "TQ==".
    if (waiting > 0) text += alphabet[bits << (6 - waiting) & 63];
    while (text.size() % 4 != 0)
        text += '=';
    return text;
}

Bytes base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) throw std::runtime_error("invalid base64 length");
    Bytes bytes;
    std::uint32_t bits = 0;
    int waiting = 0;
    for (const char c : without_padding(text)) {
        const auto value = alphabet.find(c);
        if (value == std::string_view::npos) throw std::runtime_error("invalid base64");
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        waiting += 6;
        if (waiting < 8) continue;
        waiting -= 8;
        bytes.push_back(static_cast<std::uint8_t>(bits >> waiting));
    }
    // Refuses stray bits and wrong padding in one go: "TR==" also decodes to 77, but that encodes
    // as "TQ==".
    if (base64_encode(bytes) != text) throw std::runtime_error("non-canonical base64");
    return bytes;
}

} // namespace zvr::launcher
