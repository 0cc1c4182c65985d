/*
 * Checks how built-in settings, a base address and a root document, become an update service or
 * are refused, and what the build says about itself. A root is accepted only if its purpose suits
 * the address and its own keys have signed it.
 */
#include "foundation/build_info.h"
#include "tests/support/update_server.h"
#include "tests/updates/refusals.h"
#include "updates/service.h"

#include <gmock/gmock.h>

namespace zvr::launcher {
namespace {

using namespace test;

TEST(UpdateService, TheDevBuildCarriesTheFixtureRootAndALoopbackAddress) {
    EXPECT_EQ(builtin_update_settings().root_envelope, fixture_root_text());
    const auto service = make_update_service(builtin_update_settings());
    ASSERT_TRUE(service);
    EXPECT_THAT(service->base_address, testing::StartsWith("http://127.0.0.1:"));
    EXPECT_EQ(service->root.purpose, RootPurpose::fixture);
}

TEST(UpdateService, IsAbsentWithoutAnAddressOrARoot) {
    // A missing half gives an empty result, not an error.
    EXPECT_FALSE(make_update_service({"https://a/", ""}));
    EXPECT_FALSE(make_update_service({"", fixture_root_text()}));
}

TEST(UpdateService, AProductionBuildTakesOnlyAProductionRootSignedByItsOwnKeys) {
    UpdateServer server;
    // The address is what makes this a production launcher: the first test accepts the same
    // fixture root with a loopback address.
    const auto start_with = [](const std::string& root) { return make_update_service({"https://a/", root}); };
    // The built-in root need not be version 1.
    EXPECT_EQ(start_with(server.publish_root(9, {{"purpose", "production"}}))->root.version, 9U);

    EXPECT_EQ(failure_of([&] { start_with(fixture_root_text()); }),
              unverified("fixture keys in a production launcher"));
    const std::string by_feed_key =
        server.publish_root(1, {{"purpose", "production"}, {"signers", nlohmann::json::array({"feed"})}});
    EXPECT_EQ(failure_of([&] { start_with(by_feed_key); }),
              unverified("the root is not signed by its own keys"));
}

TEST(BuildInfo, IsOneCompactLineInAFixedOrder) {
    // Compared as text, not as parsed JSON, so the order of the keys and the absence of spaces
    // count.
    EXPECT_EQ(build_info_text(), R"({"component":"launcher","version":")" +
                                     std::string(app::build_version()) + R"(","revision":")" +
                                     std::string(app::build_commit()) +
                                     R"(","target":"windows-x86_64","updates":"production"})");
}

} // namespace
} // namespace zvr::launcher
