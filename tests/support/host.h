#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The way out of Wine, for what only the machine underneath can do: other people's tools, and links.
namespace zvr::test {

/// The host's name for a path on drive Z:, where every TempFolder lies.
std::string host_path(const std::filesystem::path& path);

/// The Windows name for an absolute path of the host, such as one that CMake compiled in.
std::filesystem::path windows_path(const std::string& path_on_host);

/// Starts a program of the host, found through its PATH, and does not wait for it.
void start_on_host(const std::vector<std::string>& command);

/// Runs a program of the host to its end and returns what it printed. Throws when it fails.
std::string run_on_host(const std::vector<std::string>& command);

void make_folder_link(const std::filesystem::path& link, const std::filesystem::path& target);

} // namespace zvr::test
