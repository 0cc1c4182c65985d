#pragma once

#include "older_game/rules.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zvr::launcher {

/// Where the bytes of one of the two files lie.
struct SourceFile {
    /// The file itself, or the disc image that holds it.
    std::filesystem::path path;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

/// The entries of one folder that bear the two files' names, in the folder's order.
struct FoundFiles {
    std::vector<SourceFile> data;
    std::vector<SourceFile> program;

    bool empty() const { return data.empty() && program.empty(); }
};

/// A pair with the right names and sizes. Its digests are not known until it is imported.
struct Originals {
    SourceFile data;
    SourceFile program;
    /// The folder in which both were found, or the disc image.
    std::filesystem::path source;
};

/// The one pair among the candidates. Throws LauncherError: source_missing when a file is not there,
/// source_unsuitable when one is there twice or has another size.
Originals pick_originals(const DataRules& rules, FoundFiles&& found, std::filesystem::path source);

/// Throws a source_unsuitable LauncherError unless `actual` is the rule's size.
void check_original_size(std::uint64_t actual, const app::OriginalFile& rule);

/// For files that are there but of no use: a LauncherError of kind source_unsuitable.
[[noreturn]] void throw_bad_source(const std::string& message, std::string detail);

} // namespace zvr::launcher
