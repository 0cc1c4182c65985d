/*
 * Names the user's and the program's folders from environment variables and the program's own
 * path.
 */
#include "foundation/user_folders.h"

#include "foundation/platform/system.h"

namespace zvr::app {

std::filesystem::path user_data_folder() {
    constexpr const char* name = "zorvane-racing";
    if (const auto roaming = platform::environment_path("APPDATA"); !roaming.empty()) return roaming / name;
    // The usual place of APPDATA, put together by hand when that variable gives nothing.
    if (const auto profile = platform::environment_path("USERPROFILE"); !profile.empty())
        return profile / "AppData" / "Roaming" / name;
    return {};
}

// An empty `user_data` gives the relative path "logs", so check it first.
std::filesystem::path logs_folder(const std::filesystem::path& user_data) {
    return user_data / "logs";
}

std::filesystem::path cache_folder(const std::filesystem::path& user_data) {
    return user_data / "cache";
}

std::filesystem::path program_folder() {
    return platform::program_path().parent_path();
}

} // namespace zvr::app
