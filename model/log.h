#pragma once

#include "foundation/launcher_error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace zvr::launcher {

/// Gives the seconds since 1970.
using Clock = std::function<std::int64_t()>;

/// `text` with placeholders for the two folders, the player's home folder and the player's name.
std::string redact(std::string text, const std::filesystem::path& user_data_folder,
                   const std::filesystem::path& installation_folder);

/// For a failure that does not become the message: its text and its detail.
std::string log_text(const LauncherError& error);

/// launcher.log, written so that a player can pass it on. A full log moves aside as launcher.log.old.
class LogFile {
public:
    /// Without a clock the lines carry no time.
    LogFile(std::filesystem::path user_data, Clock time_source);

    /// Appends `text`, redacted, as one whole line, or silently nothing. Any thread may call.
    void write(std::string_view text, const std::filesystem::path& installation_folder) noexcept;

private:
    std::filesystem::path user_data_folder;
    Clock clock;
    std::mutex mutex;
};

} // namespace zvr::launcher
