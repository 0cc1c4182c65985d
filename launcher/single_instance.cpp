/*
 * Lets one launcher at a time own a user data folder, by a lock file, and lets a later start ask
 * the owner to come forward, by a request file. The owner answers by deleting the request, which
 * the later start watches for.
 */
#include "launcher/single_instance.h"

#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"

#include <stdexcept>
#include <thread>

namespace zvr::launcher {
namespace {

constexpr std::chrono::milliseconds lock_retry_interval(50);

std::filesystem::path raise_path(const std::filesystem::path& user_data_folder) {
    return user_data_folder / "launcher.raise";
}

} // namespace

std::optional<platform::FileLock> become_only_launcher(const std::filesystem::path& user_data_folder,
                                                       std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const std::filesystem::path request = raise_path(user_data_folder);
    // The lock is tried again on each pass, so a start that waits takes over if the owner ends
    // meanwhile.
    for (bool asked = false;; asked = true) {
        if (auto lock =
                platform::try_lock(user_data_folder / "launcher.lock", platform::LockMode::exclusive)) {
            // A leftover request would otherwise make the new owner raise itself.
            platform::remove_quietly(request);
            return lock;
        }
        if (!asked)
            platform::write_file_atomic(request, "raise\n");
        else if (!platform::path_exists(request))
            return std::nullopt;
        // Checked after the first attempt, so even zero patience tries the lock once.
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error(
                "Zorvane Racing is already open but does not answer. Close it, then start it again.");
        }
        std::this_thread::sleep_for(lock_retry_interval);
    }
}

bool take_raise_request(const std::filesystem::path& user_data_folder) {
    return platform::remove_quietly(raise_path(user_data_folder));
}

} // namespace zvr::launcher
