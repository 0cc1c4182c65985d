#pragma once

#include "updates/root.h"

#include <optional>
#include <string>
#include <string_view>

namespace zvr::launcher {

/// What the builder chose; see cmake/Settings.cmake.
struct UpdateSettings {
    /// Ends in "/".
    std::string_view base_address;
    std::string_view root_envelope;
    /// Allows fixture keys, and plain HTTP to 127.0.0.1.
    bool test_build = false;
};

/// The update service, with the root that all trust in it starts from.
struct UpdateService {
    std::string base_address;
    RootDocument root;
    /// Selects the releases that run here.
    std::string target;
    /// Of the running launcher.
    std::string launcher_version;
    bool test_build = false;
};

UpdateSettings builtin_update_settings();

/// Empty when the settings lack the address or the root. Throws LauncherError when the root is refused.
std::optional<UpdateService> make_update_service(const UpdateSettings& settings);

std::string_view launcher_version();

/// The launcher's answer to "--build-info": one line of JSON, without a line break.
std::string build_info_text();

} // namespace zvr::launcher
