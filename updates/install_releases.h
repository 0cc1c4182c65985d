#pragma once

#include "foundation/progress.h"
#include "installation/installation.h"
#include "updates/feed.h"
#include "updates/http_client.h"
#include "updates/plan.h"
#include "updates/service.h"

#include <filesystem>

namespace zvr::launcher {

/// Where the release's archive lies between its download and its installation.
std::filesystem::path download_path(const Installation& installation, const Release& release);

/// One progress step that brings the release's archive to its `download_path`. Fails as `download` does, or
/// with a LauncherError of kind damaged for an address that may not be used.
void download_release(const Installation& installation, const Release& release, const UpdateService& service,
                      HttpClient& client, ProgressSink& sink);

/// Installs the archive that `download_release` has brought, saves the record and removes the archive. One
/// whose manifest disagrees with the release is discarded. The caller holds the install lock.
void install_download(Installation& installation, const Release& release, const BuildInfoProbe& probe,
                      ProgressSink& sink);

/// Downloads all of the plan's releases that are not installed yet, then installs them, saving the record
/// after each. The active versions stay as they are. The caller holds the install lock.
void install_releases(Installation& installation, const UpdatePlan& plan, const UpdateService& service,
                      HttpClient& client, const BuildInfoProbe& probe, ProgressSink& sink);

} // namespace zvr::launcher
