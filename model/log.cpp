#include "model/log.h"

#include "foundation/bytes.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "foundation/user_folders.h"
#include "foundation/utc_time.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace zvr::launcher {
namespace {

constexpr std::uint64_t max_log_size = 256 * KiB;

/// Anything shorter identifies nobody, and would be found inside every other word.
constexpr std::size_t min_redacted_bytes = 3;

void hide(std::string& text, std::string_view personal, std::string_view placeholder) {
    if (personal.size() < min_redacted_bytes) return;
    for (auto at = text.find(personal); at != std::string::npos;
         at = text.find(personal, at + placeholder.size()))
        text.replace(at, personal.size(), placeholder);
}

void move_aside_when_full(const std::filesystem::path& file) {
    if (platform::size_of_file(file) <= max_log_size) return;
    // One try only: platform::replace_file would wait for seconds, at each line, while a viewer has it open.
    std::error_code ignored;
    std::filesystem::rename(file, std::filesystem::path(file) += ".old", ignored);
}

} // namespace

std::string redact(std::string text, const std::filesystem::path& user_data_folder,
                   const std::filesystem::path& installation_folder) {
    // The longer ones first: both folders usually lie in the home folder, which ends in the name.
    hide(text, platform::to_utf8(installation_folder), "<installation>");
    hide(text, platform::to_utf8(user_data_folder), "<user data>");
    for (const char* variable : {"USERPROFILE", "HOME"})
        hide(text, platform::environment_text(variable), "<home>");
    for (const char* variable : {"USERNAME", "USER", "LOGNAME"})
        hide(text, platform::environment_text(variable), "<user>");
    return text;
}

std::string log_text(const LauncherError& error) {
    return error.what() + (" " + error.detail);
}

LogFile::LogFile(std::filesystem::path user_data, Clock time_source)
    : user_data_folder(std::move(user_data)), clock(std::move(time_source)) {}

void LogFile::write(std::string_view text, const std::filesystem::path& installation_folder) noexcept {
    try {
        std::string line = redact(std::string(text), user_data_folder, installation_folder);
        std::ranges::replace(line, '\n', ' ');
        const auto folder = app::logs_folder(user_data_folder);
        const auto file = folder / "launcher.log";

        const std::scoped_lock lock(mutex);
        const std::string time = clock ? format_utc_time(clock()) : "";
        platform::create_folders(folder);
        move_aside_when_full(file);
        std::ofstream(file, std::ios::app) << time << ' ' << line << '\n';
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): there is nowhere left to tell it.
    }
}

} // namespace zvr::launcher
