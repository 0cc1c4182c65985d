/*
 * Builds the service description from the build settings and tells which build is running. The
 * root is accepted here, before a service exists, so code that gets one from make_update_service
 * starts from a verified root.
 */
#include "updates/service.h"

#include "foundation/build_info.h"

#include <nlohmann/json.hpp>

namespace zvr::launcher {

std::optional<UpdateService> make_update_service(const UpdateSettings& settings) {
    if (settings.base_address.empty() || settings.root_envelope.empty()) return std::nullopt;
    UpdateService service;
    service.base_address = settings.base_address;
    // A test build is what lets fixture keys through.
    service.root = accept_first_root(parse_envelope(settings.root_envelope), settings.test_build);
    service.target = app::build_target();
    service.launcher_version = launcher_version();
    service.test_build = settings.test_build;
    return service;
}

std::string_view launcher_version() {
    return app::build_version();
}

std::string build_info_text() {
    // ordered_json keeps the fields in the order written here, and dump without an indent puts
    // them on one line.
    const nlohmann::ordered_json info{{"component", "launcher"},
                                      {"version", launcher_version()},
                                      {"revision", app::build_commit()},
                                      {"target", app::build_target()},
                                      {"updates", "production"}};
    return info.dump();
}

} // namespace zvr::launcher
