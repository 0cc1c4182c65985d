#pragma once

#include "foundation/bytes.h"

#include <string>
#include <string_view>

namespace zvr::launcher {

/// The standard alphabet of RFC 4648, padded, on one line.
std::string base64_encode(ByteView bytes);

/// Throws std::runtime_error for any text that `base64_encode` would not have written.
Bytes base64_decode(std::string_view text);

} // namespace zvr::launcher
