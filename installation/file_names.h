#pragma once

#include "installation/component.h"

#include <string>
#include <string_view>

namespace zvr::launcher {

/// The program at the top of an installation, and its copy in every launcher version.
inline constexpr std::string_view entry_program_name = "ZorvaneRacing.exe";

/// In every package and every version folder.
inline constexpr std::string_view manifest_file_name = "manifest.json";

/// Whether a relative name from outside, with "/" between its parts, stays below the folder it is joined to
/// and names an ordinary file there: 1 to 240 printable ASCII characters, no device, nothing that Windows
/// would refuse or quietly shorten.
bool is_safe_file_name(std::string_view name);

/// A target becomes part of a package's file name, so it must be a safe name of a single part.
bool is_safe_target(std::string_view target);

/// The name of a version's program in its folder.
std::string program_file_name(Component component, std::string_view target);

} // namespace zvr::launcher
