/*
 * Checks each folder under `launcher` against its own manifest and returns the programs of those
 * that pass, sorted by version. Nothing is remembered between calls, so every call verifies the
 * files again.
 */
#include "entry/intact_launchers.h"

#include "foundation/platform/folders.h"
#include "foundation/version.h"
#include "installation/version_files.h"

#include <algorithm>
#include <iterator>

namespace zvr::entry {
namespace {

namespace fs = std::filesystem;

struct LauncherCandidate {
    std::string version;
    fs::path program;
};

// A folder without a readable manifest, with one for another component, or with any file that
// `verify_files` objects to gives no candidate.
std::optional<LauncherCandidate> intact_launcher_in(const fs::path& folder) {
    const auto manifest = launcher::read_folder_manifest(folder);
    if (!manifest || manifest->component != launcher::Component::launcher) return std::nullopt;
    launcher::ProgressSink sink;
    if (!launcher::verify_files(*manifest, folder, sink).empty()) return std::nullopt;
    return LauncherCandidate{manifest->version, folder / launcher::program_file_name(*manifest)};
}

} // namespace

std::vector<fs::path> find_intact_launchers(const fs::path& root) {
    std::vector<LauncherCandidate> candidates;
    for (const fs::path& folder : platform::list_folder(root / "launcher"))
        if (auto candidate = intact_launcher_in(folder)) candidates.push_back(std::move(*candidate));
    // The arguments are swapped on purpose: asking whether `b` is less than `a` puts the newest
    // version first.
    std::ranges::sort(candidates, [](const LauncherCandidate& a, const LauncherCandidate& b) {
        return launcher::version_less(b.version, a.version);
    });

    std::vector<fs::path> programs;
    std::ranges::transform(candidates, std::back_inserter(programs), &LauncherCandidate::program);
    return programs;
}

} // namespace zvr::entry
