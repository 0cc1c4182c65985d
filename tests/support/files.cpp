/*
 * Gives tests throwaway folders and short ways to write, read and list files, with failures turned
 * into exceptions so that a test stops where the trouble is.
 */
#include "tests/support/files.h"

#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "tests/support/host.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace zvr::test {

TempFolder::TempFolder() {
    // The random number keeps apart the folders of test programs that run at the same time.
    folder =
        windows_path(ZVR_TEST_TEMP) / platform::from_utf8("é雪 " + std::to_string(std::random_device()()));
    platform::create_folders(folder);
}

TempFolder::~TempFolder() {
    platform::remove_tree(folder);
}

std::filesystem::path TempFolder::operator/(std::string_view name) const {
    return folder / platform::from_utf8(name).make_preferred();
}

void write_text(const std::filesystem::path& file, std::string_view text) {
    platform::create_folders(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // The flush belongs to the check: a buffered write may fail only when it reaches the file.
    if (!(out << text << std::flush)) throw std::runtime_error("could not write " + platform::to_utf8(file));
}

std::string read_text(const std::filesystem::path& file) {
    auto text = platform::read_file(file, 1 * GiB);
    if (!text) throw std::runtime_error("could not read " + platform::to_utf8(file));
    return std::move(*text);
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : platform::list_folder(folder))
        names.push_back(platform::to_utf8(entry.filename()));
    // Sorted so that a test can compare with a fixed list, whatever order the folder gives.
    std::ranges::sort(names);
    return names;
}

} // namespace zvr::test
