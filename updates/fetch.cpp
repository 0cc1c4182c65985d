/*
 * Reads a small document into a string with one request, stopping once it outgrows the limit.
 */
#include "updates/fetch.h"

namespace zvr::launcher {

std::optional<std::string> fetch_optional(HttpClient& client, const std::string& url, std::uint64_t limit,
                                          ProgressSink& sink) {
    std::string body;
    const auto accept_any = [](const HttpResponse&) { return true; };
    const auto append = [&](std::span<const std::byte> piece) {
        sink.check_cancelled();
        body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        // Answering false makes `request` return normally, so the overlong body is itself the sign
        // that the size check below looks for.
        return body.size() <= limit;
    };
    const int status = client.request({.url = url, .max_size = limit}, accept_any, append).status;

    // The status is judged before the size, so a long error page that `append` cut off is still
    // reported by its status.
    if (status == http_status::not_found) return std::nullopt;
    if (status != http_status::ok) throw_unreachable(url + " answered " + std::to_string(status));
    if (body.size() > limit) throw_unreachable(url + " is larger than allowed");
    return body;
}

std::string fetch(HttpClient& client, const std::string& url, std::uint64_t limit, ProgressSink& sink) {
    auto body = fetch_optional(client, url, limit, sink);
    if (!body) throw_unreachable(url + " answered 404");
    return std::move(*body);
}

} // namespace zvr::launcher
