/*
 * Carries out GET requests with one reusable libcurl handle and passes the answer to the caller's
 * two callbacks. `request` checks the address, resets the handle, sets every option anew and runs
 * the transfer. Meanwhile libcurl calls the header and write callbacks, which share a `Transfer`
 * on the stack of `request`. What they leave there decides afterwards whether the call returns or
 * throws.
 */
#include "updates/http_client.h"

#include "foundation/launcher_error.h"
#include "foundation/text.h"
#include "updates/service.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>
#include <optional>

namespace zvr::launcher {
namespace {

constexpr long max_redirects = 5;
constexpr long connect_limit_seconds = 15;
constexpr long stall_bytes_per_second = 512;
constexpr long stall_limit_seconds = 30;
constexpr std::size_t max_etag_bytes = 255;

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

[[noreturn]] void throw_network_unavailable(const std::string& detail) {
    throw LauncherError(ErrorKind::offline, "The network is unavailable.", detail);
}

/// One request as libcurl's callbacks see it.
struct Transfer {
    const HttpClient::OnResponse& on_response;
    const HttpClient::OnData& on_data;
    CURL* handle;
    HttpResponse response{};
    /// `on_response` has been called.
    bool delivered = false;
    /// A callback answered false or threw.
    bool refused = false;
    /// Waits here, because no exception may pass through libcurl.
    std::exception_ptr exception{};

    // libcurl drops the bodies of redirects it follows, so at the first piece of body this is
    // already the status of the final response.
    void read_status() {
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
    }

    bool deliver(std::span<const std::byte> piece) {
        if (!delivered) {
            read_status();
            delivered = true;
            if (!on_response(response)) return false;
        }
        return on_data(piece);
    }
};

// Once refused, a transfer stays refused and the caller's callbacks are not called again. The
// error code is used instead of a count of 0, because 0 would pass for success when the piece is
// empty.
std::size_t write_callback(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    try {
        transfer.refused =
            transfer.refused || !transfer.deliver(std::as_bytes(std::span(data, size * count)));
    } catch (...) {
        transfer.exception = std::current_exception();
        transfer.refused = true;
    }
    return transfer.refused ? CURL_WRITEFUNC_ERROR : size * count;
}

/// Empty for other headers, and for a tag that is no use in If-Range.
std::optional<std::string_view> strong_etag(std::string_view header) {
    // `ETag: "abc"` with its line end gives `"abc"`, quotes included, as If-Range needs them. The
    // name is compared in lower case because header names ignore case. For a blank value
    // `find_last_not_of` gives npos, and adding 1 wraps to 0, so the result is empty text. Weak
    // tags, marked W/, may not be used in If-Range.
    constexpr std::string_view name = "etag:";
    if (ascii_lower(header.substr(0, name.size())) != name) return std::nullopt;
    std::string_view value = header.substr(name.size());
    value = value.substr(0, value.find_last_not_of(" \r\n") + 1);
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    if (value.starts_with("W/") || value.size() > max_etag_bytes) return std::nullopt;
    return value;
}

std::size_t header_callback(char* data, std::size_t size, std::size_t count, void* user) {
    std::string& etag = static_cast<Transfer*>(user)->response.etag;
    const std::string_view line(data, size * count);
    // A status line begins another response, as after a redirect.
    if (line.starts_with("HTTP/")) etag.clear();
    if (const auto tag = strong_etag(line)) etag = *tag;
    return line.size();
}

HeaderList headers_for(const HttpRequest& request) {
    HeaderList headers(nullptr, curl_slist_free_all);
    if (request.resume_from != 0 && !request.if_range.empty())
        headers.reset(curl_slist_append(nullptr, ("If-Range: " + request.if_range).c_str()));
    return headers;
}

class CurlClient final : public HttpClient {
public:
    explicit CurlClient(bool is_test_build) : test_build(is_test_build) {
        if (!handle) throw_network_unavailable("");
    }

    HttpResponse request(const HttpRequest& request, const OnResponse& on_response,
                         const OnData& on_data) override {
        if (!is_allowed_update_address(request.url, test_build))
            throw LauncherError(ErrorKind::damaged, "The update address is not secure, so it was not used.",
                                request.url);

        Transfer transfer{on_response, on_data, handle.get()};
        // libcurl keeps only pointers to this list and to `transfer`, so both must outlive
        // `curl_easy_perform`. The reset below clears those left from the last request, yet keeps
        // open connections for reuse.
        const HeaderList headers = headers_for(request);
        error_text.fill('\0');
        curl_easy_reset(handle.get());
        set(CURLOPT_URL, request.url.c_str());
        set_connection_rules();
        set_wanted_bytes(request, headers);
        set_callbacks(transfer);
        const CURLcode result = curl_easy_perform(handle.get());

        // The order matters. A callback that threw or answered false also makes libcurl report a
        // write error, so both cases must be dealt with before `result` is read, or the caller's
        // own stop would be reported as an unreachable server.
        if (transfer.exception) std::rethrow_exception(transfer.exception);
        transfer.read_status();
        if (transfer.refused) return transfer.response;
        if (result != CURLE_OK)
            throw_unreachable(error_text[0] != '\0' ? error_text.data() : curl_easy_strerror(result));
        // Without a body the write callback may not have run, and `on_response` is still owed its
        // one call. Its answer is ignored because nothing is left to stop.
        if (!transfer.delivered) on_response(transfer.response);
        return transfer.response;
    }

private:
    // `curl_easy_setopt` is variadic and converts nothing, so callers must pass the exact type an
    // option expects: long for plain numbers, `curl_off_t` for the LARGE ones. A rejected option
    // throws, so no request starts with a rule missing.
    template <class Value> void set(CURLoption option, Value value) {
        const CURLcode result = curl_easy_setopt(handle.get(), option, value);
        if (result != CURLE_OK) throw_network_unavailable(curl_easy_strerror(result));
    }

    // There is no limit on total time, so a large download may take long as long as it moves: it
    // fails after 30 seconds below 512 bytes per second. libcurl copies the text options, so
    // temporaries will do, but it keeps the pointer to `error_text`.
    void set_connection_rules() {
        const char* protocols = test_build ? "https,http" : "https";
        set(CURLOPT_PROTOCOLS_STR, protocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, max_redirects);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_CONNECTTIMEOUT, connect_limit_seconds);
        set(CURLOPT_LOW_SPEED_LIMIT, stall_bytes_per_second);
        set(CURLOPT_LOW_SPEED_TIME, stall_limit_seconds);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ERRORBUFFER, error_text.data());
        set(CURLOPT_USERAGENT, ("ZorvaneRacingLauncher/" + std::string(launcher_version())).c_str());
    }

    void set_wanted_bytes(const HttpRequest& request, const HeaderList& headers) {
        if (request.max_size != 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_size));
        // A `resume_from` of 100 asks for "100-", from byte 100 to the end. The server may still
        // send everything with status 200, so the caller must look at the status.
        if (request.resume_from != 0) set(CURLOPT_RANGE, (std::to_string(request.resume_from) + "-").c_str());
        set(CURLOPT_HTTPHEADER, headers.get());
    }

    void set_callbacks(Transfer& transfer) {
        set(CURLOPT_HEADERDATA, &transfer);
        set(CURLOPT_HEADERFUNCTION, header_callback);
        set(CURLOPT_WRITEDATA, &transfer);
        set(CURLOPT_WRITEFUNCTION, write_callback);
    }

    bool test_build;
    /// Before `handle`: libcurl may write to it until the handle is cleaned up.
    std::array<char, CURL_ERROR_SIZE> error_text{};
    CurlHandle handle{curl_easy_init(), curl_easy_cleanup};
};

// Global setup must not run twice at once in different threads, and any thread may make a client.
void init_curl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

/// The host with its port and user name; empty when `url` does not begin with `scheme`.
std::string_view authority_of(std::string_view url, std::string_view scheme) {
    if (!url.starts_with(scheme)) return {};
    url.remove_prefix(scheme.size());
    return url.substr(0, url.find_first_of("/?"));
}

} // namespace

std::unique_ptr<HttpClient> make_http_client(bool test_build) {
    init_curl();
    return std::make_unique<CurlClient>(test_build);
}

bool is_allowed_update_address(std::string_view url, bool test_build) {
    // Refuses spaces, control characters and non-ASCII bytes as well as fragments.
    if (!std::ranges::all_of(url, [](char c) { return c >= '!' && c <= '~' && c != '#'; })) return false;
    const std::string_view secure = authority_of(url, "https://");
    const std::string_view plain = authority_of(url, "http://");
    // In `a@b` the host is b, although a may look like it.
    if (secure.contains('@') || plain.contains('@')) return false;
    return !secure.empty() || (test_build && plain.substr(0, plain.find(':')) == "127.0.0.1");
}

void throw_unreachable(const std::string& detail) {
    throw LauncherError(ErrorKind::offline,
                        "The update server could not be reached. You can keep playing offline.", detail);
}

} // namespace zvr::launcher
