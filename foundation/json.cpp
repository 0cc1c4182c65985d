/*
 * Parses untrusted or hand-edited JSON strictly and hands out its members by kind. `parse_json`
 * refuses bad text as a whole, and the `field` versions go through `member`, which turns a missing
 * key into a readable error. The `_or` functions fall back only when the key is missing.
 */
#include "foundation/json.h"

#include <limits>
#include <stdexcept>

namespace zvr::launcher {
namespace {

using nlohmann::json;

constexpr int max_depth = 24;

/// The library takes a NUL byte for the end of the text and would read "1\0garbage" as 1. No JSON text may
/// hold one raw, so it is a syntax error like any other.
void refuse_nul_bytes(std::string_view text) {
    const std::size_t position = text.find('\0');
    if (position == std::string_view::npos) return;
    // 101 is the library's own number for a syntax error, and its positions count from 1.
    throw json::parse_error::create(101, position + 1,
                                    "syntax error while parsing value - a NUL byte is not JSON", nullptr);
}

// The check must come first, because the library's constant `[]` does not allow for a missing key.
// A value that is no object contains nothing, so it is reported as a missing field too. The
// reference lasts as long as `object`.
const json& member(const json& object, const char* key) {
    if (!object.contains(key)) throw std::runtime_error(std::string("missing field \"") + key + '"');
    return object[key];
}

[[noreturn]] void throw_wrong_kind(const char* key, const char* expected) {
    throw std::runtime_error(std::string("field \"") + key + "\" is not " + expected);
}

// Compares at 64 bits before narrowing, so 4294967296 is refused for a 32-bit field and does not
// become 0. -1 and 1.0 fail the unsigned test.
template <class Number> Number number_field(const json& object, const char* key) {
    const json& value = member(object, key);
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > std::numeric_limits<Number>::max())
        throw_wrong_kind(key, "a valid number");
    return value.get<Number>();
}

} // namespace

json parse_json(std::string_view text) {
    refuse_nul_bytes(text);
    // Throwing from the callback ends the parse as soon as the depth is passed; returning true
    // keeps each value.
    return json::parse(text, [](int depth, json::parse_event_t, json&) {
        if (depth > max_depth) throw std::runtime_error("JSON is nested too deeply");
        return true;
    });
}

template <> json field(const json& object, const char* key) {
    return member(object, key);
}

template <> std::string field(const json& object, const char* key) {
    const json& value = member(object, key);
    if (!value.is_string()) throw_wrong_kind(key, "text");
    return value.get<std::string>();
}

template <> bool field(const json& object, const char* key) {
    // A value of another kind makes the library throw its own type error here.
    return member(object, key).get<bool>();
}

template <> std::uint32_t field(const json& object, const char* key) {
    return number_field<std::uint32_t>(object, key);
}

template <> std::uint64_t field(const json& object, const char* key) {
    return number_field<std::uint64_t>(object, key);
}

// A member that is there but null is not missing, so it throws and does not give `fallback`.
std::string field_or(const json& object, const char* key, const std::string& fallback) {
    return object.contains(key) ? field<std::string>(object, key) : fallback;
}

std::uint32_t number_or(const json& object, const char* key, std::uint32_t fallback) {
    return object.contains(key) ? field<std::uint32_t>(object, key) : fallback;
}

} // namespace zvr::launcher
