#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvr::launcher {

/// A release number: MAJOR.MINOR.PATCH with optional pre-release identifiers and no build metadata.
struct Version {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t patch = 0;
    std::vector<std::string> prerelease;
};

/// Empty unless `text` is exactly a release number of at most 64 bytes.
std::optional<Version> parse_version(std::string_view text);

/// -1, 0 or 1, by Semantic Versioning 2.0.0 precedence.
int compare_versions(const Version& a, const Version& b);

/// A strict weak order on texts; those that are no release number come before all others.
bool version_less(std::string_view a, std::string_view b);

std::string version_text(const Version& version);

} // namespace zvr::launcher
