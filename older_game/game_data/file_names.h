#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Discs and the programs that copy them spell the same name in any mix of cases. Only A to Z are folded.
namespace zvr::app {

bool same_name(std::string_view a, std::string_view b);

/// Whether the last part of `path` is `name`. A name that UTF-8 cannot express is not, so that one such
/// file on a USB stick does not end a search.
bool has_name(const std::filesystem::path& path, std::string_view name);

/// A regular file in `folder` that has `name`; one spelt exactly so is preferred.
std::optional<std::filesystem::path> find_file_ignoring_case(const std::filesystem::path& folder,
                                                             std::string_view name);

} // namespace zvr::app
