#pragma once

#include "foundation/progress.h"
#include "updates/http_client.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zvr::launcher {

struct Download {
    std::string url;
    std::filesystem::path destination;
    std::uint64_t size = 0;
    std::string sha256;
};

/// An absolute `url` as it is, a relative one below the base address. Throws LauncherError of kind damaged
/// for a relative one that is no safe file name.
std::string resolve_release_url(std::string_view base_address, std::string_view url);

/// Returns once the destination holds exactly the expected bytes; no others ever get that name. Makes up to
/// five attempts. What has arrived waits beside the destination in a ".part" and a ".part.json" file, from
/// which a later call resumes. Throws LauncherError (offline, damaged or no_space), FileError or Cancelled.
void download(HttpClient& client, const Download& download, ProgressSink& sink);

/// A LauncherError of kind damaged, for a release whose address may not be used.
[[noreturn]] void throw_invalid_address(const std::string& detail);

/// A LauncherError of kind damaged, for an archive that was removed because it is not what its release says.
[[noreturn]] void throw_download_discarded(const std::string& detail);

} // namespace zvr::launcher
