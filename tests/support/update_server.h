#pragma once

#include "updates/service.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zvr::test {

/// An update service of this test's own, on a free port of the loopback address: update_service.py, which
/// tells what the methods and their JSON details mean. It ends with this object, or with the process.
///
///     server.add_release(package, {{"revoked", "It eats saves."}});
///     server.publish_feed({{"channel", "experimental"}, {"expires", "2020-01-01T00:00:00Z"}});
///     server.misbehave("stable.json", {Fault{{"status", 500}}, Fault{{"hold", true}}});
class UpdateServer {
public:
    enum class Scheme { http, https };
    using Details = nlohmann::json::object_t;
    using Fault = Details;

    struct Request {
        std::string path;
        std::string range;
        std::string if_range;
        std::string user_agent;
        std::uint64_t body_bytes = 0;
    };

    explicit UpdateServer(Scheme scheme = Scheme::http);
    ~UpdateServer();

    /// Ends in "/".
    const std::string& address() const { return base_address; }

    /// What a test build that carries this address and the fixture root would make of them.
    launcher::UpdateService service() const;

    /// `text` must be UTF-8.
    void put(const std::string& path, const std::string& text);
    void remove(const std::string& path);

    /// Returns the path at which the package is served. The feeds published afterwards list it.
    std::string add_release(const std::filesystem::path& package, Details changes = {});

    /// Both return the envelope's text.
    std::string publish_root(std::uint32_t version, Details details = {});
    std::string publish_feed(const Details& details = {});

    /// Spoils the next answers for `path`, one for each fault.
    void misbehave(const std::string& path, const std::vector<Fault>& faults);
    void let_go();

    /// Those since the last call.
    std::vector<Request> take_requests();

private:
    class ControlLine;

    nlohmann::json call(const char* method, const Details& arguments = {});

    std::unique_ptr<ControlLine> control;
    std::string base_address;
};

using Fault = UpdateServer::Fault;

/// The envelope of the first root, as the dev build carries it.
std::string fixture_root_text();

} // namespace zvr::test
