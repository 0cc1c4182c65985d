#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zvr::test {

/// A fresh folder, removed with all it holds. Its name has a blank and letters outside every single code
/// page, so that each test that uses one also tries such paths.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

    /// `name` is UTF-8 and may hold "/".
    std::filesystem::path operator/(std::string_view name) const;

private:
    std::filesystem::path folder;
};

/// Creates the missing folders too.
void write_text(const std::filesystem::path& file, std::string_view text);

/// Throws when the file cannot be read.
std::string read_text(const std::filesystem::path& file);

/// The sorted names of a folder's entries.
std::vector<std::string> names_in(const std::filesystem::path& folder);

} // namespace zvr::test
