#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zvr::launcher {

namespace http_status {
inline constexpr int ok = 200;
inline constexpr int partial_content = 206;
inline constexpr int forbidden = 403;
inline constexpr int not_found = 404;
inline constexpr int gone = 410;
} // namespace http_status

struct HttpRequest {
    std::string url;
    /// The first byte wanted.
    std::uint64_t resume_from = 0;
    /// The entity tag of the bytes already here; sent only with a `resume_from` above 0.
    std::string if_range;
    /// 0 for no limit.
    std::uint64_t max_size = 0;
};

/// The final response, after all redirects.
struct HttpResponse {
    int status = 0;
    /// Empty unless it has a strong one.
    std::string etag;
};

/// Makes one GET request at a time, for one thread at a time.
class HttpClient {
public:
    using OnResponse = std::function<bool(const HttpResponse&)>;
    using OnData = std::function<bool(std::span<const std::byte>)>;

    virtual ~HttpClient() = default;

    /// Calls `on_response` once, then `on_data` for each piece of the body. Either may end the transfer by
    /// answering false, which is no error, or by throwing, which passes to the caller.
    ///
    /// Every status is an answer for the caller to judge. Throws LauncherError of kind damaged for an
    /// address that is not allowed, and of kind offline when the transfer fails.
    virtual HttpResponse request(const HttpRequest& request, const OnResponse& on_response,
                                 const OnData& on_data) = 0;
};

/// Any thread may call. Throws LauncherError of kind offline.
std::unique_ptr<HttpClient> make_http_client(bool test_build);

/// Whether `url` is a plain HTTPS address without user name or fragment. A test build also allows
/// http://127.0.0.1.
bool is_allowed_update_address(std::string_view url, bool test_build);

/// The one failure that says the service cannot be used just now: a LauncherError of kind offline.
[[noreturn]] void throw_unreachable(const std::string& detail);

} // namespace zvr::launcher
