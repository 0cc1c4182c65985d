/*
 * Brings the releases of an update plan onto the disk and into the installation record.
 * `install_releases` picks those not yet installed, checks the free space for them together,
 * downloads each one and only then installs them. Download and installation meet in the file named
 * by `download_path`, so the two steps can also be called separately, in that order.
 */
#include "updates/install_releases.h"

#include "foundation/launcher_error.h"
#include "foundation/platform/folders.h"
#include "installation/package.h"
#include "updates/download.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zvr::launcher {
namespace {

constexpr std::uint64_t spare_space = 64 * MiB;

// The version alone is not enough: the same version with another digest counts as not installed
// and is fetched again.
bool is_installed(const Release& release, const InstallationRecord& record) {
    const InstalledVersion* installed = record.find_version(release.component, release.version);
    return installed && installed->sha256 == release.sha256;
}

std::vector<Release> releases_to_install(const UpdatePlan& plan, const InstallationRecord& record) {
    std::vector<Release> releases;
    for (const auto* release : {&plan.launcher, &plan.game})
        if (*release && !is_installed(**release, record)) releases.push_back(**release);
    return releases;
}

/// A feed may name any installed size, and a sum that wrapped round would pass for a small one.
std::uint64_t saturating_sum(std::uint64_t a, std::uint64_t b) {
    // Adds no more of `b` than still fits: with `a` 5 below the maximum and `b` 10, it adds 5 and
    // stays at the maximum.
    return a + std::min(b, std::numeric_limits<std::uint64_t>::max() - a);
}

void require_space_for(const std::vector<Release>& releases, const Installation& installation) {
    std::uint64_t need = spare_space;
    for (const Release& release : releases) {
        // For a moment the archive is there twice: as the download and as the kept package.
        need = saturating_sum(need, 2 * release.size);
        // One release with a 100 MiB archive and 300 MiB installed needs 64 + 200 + 300 = 564 MiB.
        need = saturating_sum(need, release.installed_size);
    }
    if (platform::free_space(installation.paths.root) < need)
        throw LauncherError(ErrorKind::no_space, "There is not enough free space for this update.",
                            std::to_string(need));
}

// `std::cmp_equal` compares the schema by value whatever the signedness of the two types, so a
// negative number cannot match a large unsigned one.
bool agrees_with(const Release& release, const VersionManifest& manifest) {
    return manifest.component == release.component && manifest.version == release.version &&
           manifest.target == release.target && manifest.min_launcher == release.min_launcher &&
           std::cmp_equal(manifest.profile_schema, release.profile_schema);
}

} // namespace

std::filesystem::path download_path(const Installation& installation, const Release& release) {
    return downloads_folder(installation.paths) / (release.sha256 + ".zip");
}

void download_release(const Installation& installation, const Release& release, const UpdateService& service,
                      HttpClient& client, ProgressSink& sink) {
    // The check needs the resolved address, since the feed's own may be relative.
    const std::string url = resolve_release_url(service.base_address, release.url);
    if (!is_allowed_update_address(url, service.test_build)) throw_invalid_address(url);
    sink.step("Downloading " + version_label(release.component, release.version), release.size,
              Cancellable::yes);
    download(client, {url, download_path(installation, release), release.size, release.sha256}, sink);
}

void install_download(Installation& installation, const Release& release, const BuildInfoProbe& probe,
                      ProgressSink& sink) {
    const PackageLocation archive{download_path(installation, release)};
    if (!agrees_with(release, read_package_manifest(archive))) {
        platform::remove_quietly(archive.file);
        throw_download_discarded(release.version);
    }
    installation.install_package(archive, probe, sink);
    // The archive goes only after the record is saved. If installing or saving throws, the
    // download is still there for another try.
    installation.save_record();
    platform::remove_quietly(archive.file);
}

void install_releases(Installation& installation, const UpdatePlan& plan, const UpdateService& service,
                      HttpClient& client, const BuildInfoProbe& probe, ProgressSink& sink) {
    const std::vector<Release> releases = releases_to_install(plan, installation.record);
    require_space_for(releases, installation);
    // Every download finishes before the first installation starts, so a download that fails
    // leaves the installed versions and the record untouched.
    for (const Release& release : releases)
        download_release(installation, release, service, client, sink);
    for (const Release& release : releases)
        install_download(installation, release, probe, sink);
}

} // namespace zvr::launcher
