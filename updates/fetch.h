#pragma once

#include "foundation/progress.h"
#include "updates/http_client.h"

#include <cstdint>
#include <optional>
#include <string>

// Small documents, whole and in memory. Any other answer than the document, and a document of more than
// `limit` bytes, fail through `throw_unreachable`.
namespace zvr::launcher {

/// Empty when the service answers 404.
std::optional<std::string> fetch_optional(HttpClient& client, const std::string& url, std::uint64_t limit,
                                          ProgressSink& sink);

std::string fetch(HttpClient& client, const std::string& url, std::uint64_t limit, ProgressSink& sink);

} // namespace zvr::launcher
