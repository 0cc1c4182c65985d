#include "foundation/platform/windows_text.h"

#include <windows.h>

namespace zvr::platform {

std::wstring widen(std::string_view text) {
    // No byte gives more than one UTF-16 unit.
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

std::string narrow(std::wstring_view text) {
    // No UTF-16 unit gives more than three bytes.
    std::string bytes(3 * text.size(), '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

} // namespace zvr::platform
