/*
 * Tests which update addresses are allowed, and then the HTTP client and fetch() against a local
 * server. The Http fixture serves ten known bytes, and its get() records the body and the
 * announced statuses, so that tests can compare them with the server's log of requests. Redirects,
 * tags and statuses are scripted as faults, used up one per request, redirects included.
 */
#include "foundation/build_info.h"
#include "tests/updates/online.h"
#include "tests/updates/refusals.h"
#include "updates/fetch.h"
#include "updates/http_client.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace zvr::launcher {
namespace {

using testing::ElementsAre;
using namespace test;

constexpr bool in_test_build = true;
constexpr bool in_production = false;

TEST(UpdateAddress, IsHttpsOrInATestBuildTheLoopbackAddress) {
    for (const char* url : {"https://a", "https://a.example:8443/x@y?z=1"})
        EXPECT_TRUE(is_allowed_update_address(url, in_production)) << url;
    for (const char* url : {"http://127.0.0.1", "http://127.0.0.1:80/a", "http://127.0.0.1/a"}) {
        EXPECT_TRUE(is_allowed_update_address(url, in_test_build)) << url;
        EXPECT_FALSE(is_allowed_update_address(url, in_production)) << url;
    }
    for (const char* url :
         {"", "https://", "https:///a", "https://?a", "HTTPS://a", "https://user@a/", "https://a/#b",
          "https://a/b c", "https://a/\r\n", "https://ä/", "file:///c:/a", "http://a/", "http://127.0.0.10/",
          "http://127.0.0.1.example/", "http://127.0.0.1:80@a/"})
        EXPECT_FALSE(is_allowed_update_address(url, in_test_build)) << url;
}

class Http : public OnlineTest {
protected:
    Http() { server.put("file", "0123456789"); }

    /// Collects the body, and the statuses that the response callback was given.
    HttpResponse get(std::uint64_t resume_from = 0, const std::string& if_range = "") {
        body.clear();
        announced.clear();
        // The two callbacks check their order: this one agrees only while no body has arrived, and
        // on_data only after a status was announced.
        const auto on_response = [&](const HttpResponse& response) {
            announced.push_back(response.status);
            return body.empty();
        };
        const auto on_data = [&](std::span<const std::byte> piece) {
            body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
            return !announced.empty();
        };
        return client->request({url, resume_from, if_range, 0}, on_response, on_data);
    }

    std::string url = server.address() + "file";
    std::string body;
    std::vector<int> announced;
};

TEST_F(Http, AnnouncesEveryStatusOnceWithOrWithoutABody) {
    // A 204 has no body, so its status must be announced without waiting for data.
    server.misbehave("file", {Fault{{"status", 404}}, Fault{{"status", 204}}});
    EXPECT_EQ(get().status, 404);
    EXPECT_THAT(announced, ElementsAre(404));
    EXPECT_EQ(body, "status 404");
    EXPECT_EQ(get().status, 204);
    EXPECT_THAT(announced, ElementsAre(204));
    EXPECT_EQ(server.take_requests()[0].user_agent,
              "ZorvaneRacingLauncher/" + std::string(app::build_version()));
}

TEST_F(Http, AsksForARangeOnlyWhenResuming) {
    const std::string tag = get().etag;
    EXPECT_EQ(get(4, tag).status, 206);
    EXPECT_EQ(body, "456789");
    get(0, tag);
    get(7);

    // Each entry reads range|tag. Starting at 0 sends neither header even when a tag is given, and
    // starting at 7 without a tag sends the range alone.
    std::vector<std::string> asked;
    for (const auto& request : server.take_requests())
        asked.push_back(request.range + "|" + request.if_range);
    EXPECT_THAT(asked, ElementsAre("|", "bytes=4-|" + tag, "|", "bytes=7-|"));
}

TEST_F(Http, KeepsOnlyAStrongTagOfTheFinalResponse) {
    const std::string longest(255, 'x');
    // Outer spaces are trimmed and inner ones kept. The limit is 255 characters, so one more drops
    // the tag, as does the weak prefix W/. The last case has no final tag, and "first" from the
    // redirect must not take its place.
    for (const auto& [sent, kept] :
         std::vector<std::pair<std::string, std::string>>{{"  \"a b\"  ", "\"a b\""},
                                                          {longest, longest},
                                                          {longest + "x", ""},
                                                          {"W/\"a\"", ""},
                                                          {"", ""}}) {
        server.misbehave("file",
                         {Fault{{"redirect", "/file"}, {"etag", "\"first\""}}, Fault{{"etag", sent}}});
        EXPECT_EQ(get().etag, kept);
    }
}

TEST_F(Http, FollowsFiveRedirectsAndNoMore) {
    const Fault redirect{{"redirect", "/file"}};
    // After five redirects the sixth request gets the file; a sixth redirect is one too many.
    server.misbehave("file", std::vector(5, redirect));
    EXPECT_EQ(get().status, 200);
    server.misbehave("file", std::vector(6, redirect));
    EXPECT_EQ(failure_of([&] { get(); }).text, unreachable("").text);
}

TEST_F(Http, AProductionClientSpeaksHttpsAndCannotBeLedAwayFromIt) {
    client = make_http_client(in_production);
    EXPECT_EQ(failure_of([&] { get(); }),
              (Failure{ErrorKind::damaged, "The update address is not secure, so it was not used.", url}));

    UpdateServer secure(UpdateServer::Scheme::https);
    secure.put("file", "over TLS");
    EXPECT_EQ(fetch(*client, secure.address() + "file", KiB, sink), "over TLS");

    // Leads from HTTPS to the plain server, which would gladly serve the file.
    secure.misbehave("file", {Fault{{"redirect", url}}});
    EXPECT_EQ(failure_of([&] { fetch(*client, secure.address() + "file", KiB, sink); }).kind,
              ErrorKind::offline);
    // Covers both refusals above: neither the direct address nor the redirect reached the plain
    // server.
    EXPECT_THAT(server.take_requests(), testing::IsEmpty());
}

TEST_F(Http, GoesThroughTheProxyThatTheEnvironmentNames) {
    // The test server plays the proxy, and the file can come only through it, as the address asked
    // for below uses port 1. An inherited no_proxy could exempt the loopback address, so it is
    // removed first.
    _putenv(("http_proxy=" + server.address()).c_str());
    _putenv("no_proxy=");
    EXPECT_EQ(fetch(*client, "http://127.0.0.1:1/file", KiB, sink), "0123456789");
    // The environment belongs to the whole process, so later tests would otherwise use this proxy
    // too.
    _putenv("http_proxy=");
}

TEST_F(Http, FetchStopsAtItsLimitAndAtACancel) {
    // The limit is inclusive: ten bytes fit into 10 and fail at 9.
    EXPECT_EQ(fetch(*client, url, 10, sink), "0123456789");
    EXPECT_EQ(failure_of([&] { fetch(*client, url, 9, sink); }).text, unreachable("").text);

    sink.step("", 0, Cancellable::yes);
    sink.request_cancel();
    EXPECT_THROW(fetch(*client, url, 10, sink), Cancelled);
}

} // namespace
} // namespace zvr::launcher
