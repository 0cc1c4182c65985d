/*
 * Wraps single Windows queries and turns their answers into paths or UTF-8. Texts of unknown
 * length are read through growing_text, which retries with a larger buffer; a failed call ends as
 * an empty result.
 */
#include "foundation/platform/system.h"

#include "foundation/platform/windows_text.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

namespace zvr::platform {

std::filesystem::path environment_path(const char* name) {
    const auto wide_name = widen(name);
    // An unset variable gives length 0. When the buffer is too small, the call returns the size
    // needed, which is not below the buffer's, so growing_text tries again.
    return growing_text([&](wchar_t* buffer, DWORD size) {
        return GetEnvironmentVariableW(wide_name.c_str(), buffer, size);
    });
}

std::string environment_text(const char* name) {
    return narrow(environment_path(name).native());
}

std::vector<std::string> command_line_arguments() {
    int count = 0;
    const auto release = [](wchar_t** words) { LocalFree(static_cast<void*>(words)); };
    // The array and its strings are one allocation, which LocalFree releases as a whole.
    const std::unique_ptr<wchar_t*[], decltype(release)> words(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    for (std::size_t index = 1; words && index < static_cast<std::size_t>(count); ++index)
        arguments.push_back(narrow(words[index]));
    return arguments;
}

std::filesystem::path program_path() {
    // A truncated path returns the full buffer size, which growing_text takes as a sign to retry.
    return growing_text(
        [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
}

std::vector<std::filesystem::path> removable_drives() {
    std::vector<std::filesystem::path> roots;
    const DWORD present = GetLogicalDrives();
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        // Bit 0 stands for A, so a mask of 0b1100 means that C and D are present.
        if (!(present >> (letter - L'A') & 1)) continue;
        const std::wstring root{letter, L':', L'\\'};
        const UINT type = GetDriveTypeW(root.c_str());
        if (type == DRIVE_CDROM || type == DRIVE_REMOVABLE) roots.emplace_back(root);
    }
    return roots;
}

void show_error_box(std::string_view title, std::string_view text) {
    MessageBoxW(nullptr, widen(text).c_str(), widen(title).c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace zvr::platform
