#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// ASCII-only helpers. Unlike <cctype> they ignore the locale and leave UTF-8 sequences alone.
namespace zvr {

constexpr bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool is_printable_ascii(char c) {
    return c >= ' ' && c <= '~';
}

/// True for one or more digits and nothing else.
bool is_all_digits(std::string_view text);

/// True for exactly `length` characters out of "0123456789abcdef".
bool is_lowercase_hex(std::string_view text, std::size_t length);

/// `text` with A to Z turned into a to z.
std::string ascii_lower(std::string_view text);

/// The pieces between separators, empty ones included; they point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);

std::string join(const std::vector<std::string>& pieces, std::string_view separator);

} // namespace zvr
