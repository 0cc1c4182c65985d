#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// Failures are std::runtime_error or the JSON library's own exceptions. Their short texts name only the
// key: the reader of a document adds the context.
namespace zvr::launcher {

/// Exactly one strict JSON value, nested at most 24 deep. Every document is read through here.
nlohmann::json parse_json(std::string_view text);

/// The member `key`, which must be there and be of the kind asked for. Numbers must be written without
/// sign, fraction or exponent.
template <class T = nlohmann::json> T field(const nlohmann::json& object, const char* key);

template <> nlohmann::json field(const nlohmann::json& object, const char* key);
template <> std::string field(const nlohmann::json& object, const char* key);
template <> bool field(const nlohmann::json& object, const char* key);
template <> std::uint32_t field(const nlohmann::json& object, const char* key);
template <> std::uint64_t field(const nlohmann::json& object, const char* key);

/// `fallback` when the member is missing; one that is there must be text.
std::string field_or(const nlohmann::json& object, const char* key, const std::string& fallback);

/// The same for a number.
std::uint32_t number_or(const nlohmann::json& object, const char* key, std::uint32_t fallback);

} // namespace zvr::launcher
