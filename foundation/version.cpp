/*
 * Parses release numbers, orders them and turns them back into text. A text is cut at its first
 * dash into three numbers and the pre-release identifiers. Comparison goes by the numbers, then
 * puts a pre-release before its release, and only then looks at the identifiers pair by pair.
 */
#include "foundation/version.h"

#include "foundation/text.h"

#include <algorithm>
#include <charconv>
#include <compare>
#include <tuple>

namespace zvr::launcher {
namespace {

constexpr std::size_t max_version_length = 64;

bool has_leading_zero(std::string_view digits) {
    return digits.size() > 1 && digits.front() == '0';
}

bool parse_number(std::string_view text, std::uint32_t& number) {
    // The digit test comes first because from_chars alone would read "1x" as 1. from_chars in turn
    // refuses 4294967296, which does not fit.
    return is_all_digits(text) && !has_leading_zero(text) &&
           std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc{};
}

bool is_identifier(std::string_view text) {
    // "01" is refused as a number with a leading zero, while "0a" passes as a word.
    if (is_all_digits(text)) return !has_leading_zero(text);
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return is_ascii_letter(c) || is_ascii_digit(c) || c == '-';
    });
}

std::strong_ordering identifier_order(const std::string& a, const std::string& b) {
    const bool a_is_number = is_all_digits(a);
    const bool b_is_number = is_all_digits(b);
    // The operands are swapped so that numbers come before words: for "1" and "beta" this is false
    // <=> true, which is less.
    if (a_is_number != b_is_number) return b_is_number <=> a_is_number;
    // Numbers have no limit here; without leading zeros the longer one is the greater.
    if (a_is_number && a.size() != b.size()) return a.size() <=> b.size();
    return a <=> b;
}

std::strong_ordering precedence(const Version& a, const Version& b) {
    const auto rank = [](const Version& v) {
        return std::tuple(v.major, v.minor, v.patch, v.prerelease.empty());
    };
    if (rank(a) != rank(b)) return rank(a) <=> rank(b);
    // A list that runs out first is the lesser: 1.0.0-a comes before 1.0.0-a.1.
    return std::lexicographical_compare_three_way(a.prerelease.begin(), a.prerelease.end(),
                                                  b.prerelease.begin(), b.prerelease.end(), identifier_order);
}

} // namespace

std::optional<Version> parse_version(std::string_view text) {
    if (text.size() > max_version_length) return std::nullopt;
    // Later dashes belong to the identifiers: "1.0.0-a-b" has the single identifier "a-b".
    const auto dash = text.find('-');
    const auto core = split(text.substr(0, dash), '.');
    Version version;
    if (core.size() != 3 || !parse_number(core[0], version.major) || !parse_number(core[1], version.minor) ||
        !parse_number(core[2], version.patch))
        return std::nullopt;
    if (dash == std::string_view::npos) return version;

    // "1.0.0-" gives one empty identifier, which is refused.
    for (const auto identifier : split(text.substr(dash + 1), '.')) {
        if (!is_identifier(identifier)) return std::nullopt;
        version.prerelease.emplace_back(identifier);
    }
    return version;
}

int compare_versions(const Version& a, const Version& b) {
    const auto order = precedence(a, b);
    if (std::is_eq(order)) return 0;
    return std::is_lt(order) ? -1 : 1;
}

bool version_less(std::string_view a, std::string_view b) {
    const auto first = parse_version(a);
    const auto second = parse_version(b);
    // Two invalid texts are equivalent, as the result is false both ways round; sorting relies on
    // that.
    return second && (!first || compare_versions(*first, *second) < 0);
}

std::string version_text(const Version& version) {
    const auto core = join(
        {std::to_string(version.major), std::to_string(version.minor), std::to_string(version.patch)}, ".");
    return version.prerelease.empty() ? core : core + '-' + join(version.prerelease, ".");
}

} // namespace zvr::launcher
