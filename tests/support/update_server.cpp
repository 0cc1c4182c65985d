/*
 * Drives a Python update service on the host over one loopback connection. The test listens on a
 * free port, starts the service with that port as an argument and waits for it to connect back.
 * From then on each method sends one line of JSON and blocks until one line of JSON answers, so a
 * call has taken effect when it returns. Errors on either side become exceptions.
 */
#include "tests/support/update_server.h"

#include "tests/support/files.h"
#include "tests/support/host.h"

#include <winsock2.h>

#include <cstdlib>
#include <stdexcept>

namespace zvr::test {
namespace {

using nlohmann::json;

/// Only ends a broken run.
constexpr long start_limit_seconds = 120;

void require(bool succeeded, const char* what) {
    if (!succeeded) throw std::runtime_error(std::string("update server: could not ") + what);
}

struct Socket {
    // When the check throws, the destructor does not run, so `closesocket` never gets an invalid
    // socket.
    explicit Socket(SOCKET opened) : id(opened) { require(id != INVALID_SOCKET, "open a socket"); }
    ~Socket() { closesocket(id); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    SOCKET id;
};

/// Returns the port.
int listen_on_loopback(const Socket& listener) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* name = reinterpret_cast<sockaddr*>(&address);
    int size = sizeof address;
    // The port in `address` is still 0, which makes the system pick a free one; `getsockname` then
    // writes the chosen port back into `address`.
    require(bind(listener.id, name, size) == 0 && listen(listener.id, 1) == 0 &&
                getsockname(listener.id, name, &size) == 0,
            "listen");
    return ntohs(address.sin_port);
}

/// Starts the service and waits for it to call back.
SOCKET start_service(UpdateServer::Scheme scheme) {
    WSADATA winsock;
    require(WSAStartup(MAKEWORD(2, 2), &winsock) == 0, "start Winsock");
    const Socket listener(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    const char* program = ZVR_TEST_SUPPORT_DIR "/update_service.py";
    // Listening comes before the start, because the argument needs the port and the service may
    // connect as soon as it runs.
    start_on_host({"/usr/bin/python3", "-B", program, std::to_string(listen_on_loopback(listener)),
                   scheme == UpdateServer::Scheme::https ? "https" : "http"});

    // A set of one socket. Winsock ignores the first argument of `select`, which returns 1 when
    // the service connects, 0 at the time limit and a negative number on failure.
    fd_set waiting{1, {listener.id}};
    timeval limit{start_limit_seconds, 0};
    require(select(0, &waiting, nullptr, nullptr, &limit) == 1, "start update_service.py");
    // A failed `accept` gives INVALID_SOCKET, which the constructor of the `Socket` that receives
    // it rejects. The listener closes on return, so no second connection can come.
    return accept(listener.id, nullptr, nullptr);
}

} // namespace

/// Carries the calls, and tells the service by its end that the test is over.
class UpdateServer::ControlLine {
public:
    explicit ControlLine(Scheme scheme) : connection(start_service(scheme)) {}

    std::string ask(const std::string& question) const {
        // `dump` escapes line feeds inside texts, so this one can only mean the end of the call.
        const std::string line = question + "\n";
        const int length = static_cast<int>(line.size());
        require(send(connection.id, line.data(), length, 0) == length, "send a call");

        std::string answer;
        // TCP keeps no message borders: an answer may arrive in several pieces. A result of 0
        // means that the service has closed the connection, and a negative one is an error.
        while (!answer.ends_with('\n')) {
            char piece[4096];
            const int received = recv(connection.id, piece, sizeof piece, 0);
            require(received > 0, "read an answer");
            answer.append(piece, static_cast<std::size_t>(received));
        }
        return answer;
    }

private:
    Socket connection;
};

// `control` is declared before `base_address` and so is ready when `call` asks through it for the
// address.
UpdateServer::UpdateServer(Scheme scheme)
    : control(std::make_unique<ControlLine>(scheme)), base_address(call("address")) {
    // libcurl would send even these requests to a proxy that the machine names.
    _putenv("no_proxy=127.0.0.1");
}

// Defaulted here, where `ControlLine` is complete, as `unique_ptr` needs to delete it.
UpdateServer::~UpdateServer() = default;

launcher::UpdateService UpdateServer::service() const {
    const std::string root = fixture_root_text();
    return *launcher::make_update_service(
        {.base_address = base_address, .root_envelope = root, .test_build = true});
}

void UpdateServer::put(const std::string& path, const std::string& text) {
    call("put", {{"path", path}, {"content", text}});
}

void UpdateServer::remove(const std::string& path) {
    // A null content, unlike an empty text, takes the path away.
    call("put", {{"path", path}, {"content", nullptr}});
}

std::string UpdateServer::add_release(const std::filesystem::path& package, Details changes) {
    // The service runs on the host and cannot open a Windows path.
    changes["package"] = host_path(package);
    return call("add_release", changes);
}

std::string UpdateServer::publish_root(std::uint32_t version, Details details) {
    details["version"] = version;
    return call("publish_root", details);
}

std::string UpdateServer::publish_feed(const Details& details) {
    return call("publish_feed", details);
}

void UpdateServer::misbehave(const std::string& path, const std::vector<Fault>& faults) {
    call("misbehave", {{"path", path}, {"faults", faults}});
}

void UpdateServer::let_go() {
    call("let_go");
}

std::vector<UpdateServer::Request> UpdateServer::take_requests() {
    std::vector<Request> requests;
    for (const json& request : call("take_requests"))
        requests.push_back({request["path"], request["range"], request["if_range"], request["user_agent"],
                            request["body_bytes"]});
    return requests;
}

json UpdateServer::call(const char* method, const Details& arguments) {
    const json answer = json::parse(control->ask(json{{"method", method}, {"arguments", arguments}}.dump()));
    if (answer.contains("error")) throw std::runtime_error("update server: " + answer["error"].dump());
    return answer["result"];
}

std::string fixture_root_text() {
    return read_text(windows_path(ZVR_TEST_SUPPORT_DIR "/fixture_root.json"));
}

} // namespace zvr::test
