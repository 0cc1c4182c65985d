#pragma once

#include <string>
#include <string_view>

// Text on its way to and from Windows calls.
namespace zvr::platform {

/// UTF-8 to UTF-16 and back. What cannot be converted becomes U+FFFD.
std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

/// The text from a call that fills a buffer and returns a length, which is not below the buffer's when
/// the text did not fit. Empty when the call fails, or when the text is longer than any path.
template <class Call> std::wstring growing_text(Call&& call) {
    constexpr unsigned long short_path = 260;
    constexpr unsigned long longest_path = 32767;
    for (unsigned long size = short_path;; size *= 2) {
        std::wstring text(size, L'\0');
        const auto length = call(text.data(), size);
        if (length < size) return text.substr(0, length);
        if (size > longest_path) return {};
    }
}

} // namespace zvr::platform
