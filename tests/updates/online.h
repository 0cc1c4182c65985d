#pragma once

#include "foundation/progress.h"
#include "tests/support/files.h"
#include "tests/support/update_server.h"
#include "updates/check.h"
#include "updates/http_client.h"

#include <gtest/gtest.h>

namespace zvr::test {

/// A real client, a service for it to talk to, and a folder.
class OnlineTest : public testing::Test {
protected:
    /// Between the service's PAST and its FAR_FUTURE.
    static constexpr std::int64_t now = 1'800'000'000;

    launcher::UpdateCheck check_in(const std::filesystem::path& installation_folder,
                                   launcher::Channel channel = launcher::Channel::stable) {
        return launcher::check_for_updates(installation_folder, *client, service, channel, now, sink);
    }

    /// Of the requests since the last look.
    std::vector<std::string> requested(std::string UpdateServer::Request::* member) {
        std::vector<std::string> values;
        for (const auto& request : server.take_requests())
            values.push_back(request.*member);
        return values;
    }

    TempFolder folder;
    UpdateServer server;
    launcher::UpdateService service = server.service();
    std::unique_ptr<launcher::HttpClient> client = launcher::make_http_client(service.test_build);
    launcher::ProgressSink sink;
};

} // namespace zvr::test
