#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Small questions to Windows. An empty result means that there is no answer.
namespace zvr::platform {

/// The value of an environment variable; empty when it is not set.
std::filesystem::path environment_path(const char* name);

/// The same as UTF-8; what cannot be converted becomes U+FFFD.
std::string environment_text(const char* name);

/// The arguments of this process as UTF-8, without the program; what cannot be converted becomes U+FFFD.
std::vector<std::string> command_line_arguments();

/// The file of the running program.
std::filesystem::path program_path();

/// The roots of the CD-ROM and removable drives, in the order of their letters.
std::vector<std::filesystem::path> removable_drives();

/// Shows an error in front of other windows and waits for the player. Bytes that are not UTF-8 show as
/// U+FFFD.
void show_error_box(std::string_view title, std::string_view text);

} // namespace zvr::platform
