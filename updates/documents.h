#pragma once

#include "foundation/bytes.h"
#include "foundation/json.h"
#include "updates/envelope.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// What the readers and writers of this folder's JSON documents share.
namespace zvr::launcher {

inline constexpr std::uint64_t max_update_document_size = 4 * MiB;

/// What `read` makes of the JSON in `text`. Any fault becomes `throw_unverified`, its reason behind `name`.
template <class Read> auto read_document(const char* name, std::string_view text, Read read) {
    try {
        return read(parse_json(text));
    } catch (const std::exception& error) {
        throw_unverified(std::string(name) + ": " + error.what());
    }
}

/// The member `key`, which must be a UTC time text.
std::int64_t read_time_field(const nlohmann::json& object, const char* key);

/// Members in the order of their names, one blank for each level, no final line break.
std::string document_text(const nlohmann::json& document);

} // namespace zvr::launcher
