#pragma once

#include "foundation/json.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// What the readers of the manifest and of the record have in common.
namespace zvr::launcher {

/// Capped, because a value that wrapped to a negative one would be written as a number no reader accepts.
inline std::int32_t read_profile_schema(const nlohmann::json& object) {
    constexpr std::uint32_t largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(number_or(object, "profile_schema", 1), largest));
}

} // namespace zvr::launcher
