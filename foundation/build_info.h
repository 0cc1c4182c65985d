#pragma once

#include <string_view>

// What this build is. The texts live as long as the program.
namespace zvr::app {

/// The release number, such as "0.3.0".
std::string_view build_version();

/// The source revision: 12 lowercase hexadecimal digits.
std::string_view build_commit();

/// The release number, "+", the source revision.
std::string_view build_id();

/// The "target" of the manifests and releases that run here.
constexpr std::string_view build_target() {
    return "windows-x86_64";
}

} // namespace zvr::app
