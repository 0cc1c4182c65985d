// The Windows side of scripts/bench: does one piece of work and prints the seconds it took, so that Wine's
// own start is not counted. It then lives until its input ends, so that its memory can be looked at.
#include "foundation/platform/file.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "foundation/sha256.h"
#include "installation/import.h"
#include "installation/version_files.h"
#include "older_game/sources.h"
#include "older_game/stored_copy.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <map>
#include <stdexcept>

namespace {

using namespace zvr;
using Paths = std::vector<std::filesystem::path>;

void hash(const Paths& paths) {
    platform::hash_file(paths.at(0));
}

/// In pieces as `hash` does, but with the code for processors that have AVX2 and no SHA extensions.
void hash_without_extensions(const Paths& paths) {
    if (!sha256_compress::has_avx2()) throw std::runtime_error("this processor has no AVX2 or BMI2");
    const auto file = platform::open_file(paths.at(0));
    Bytes piece(1 * MiB);
    Sha256 hasher(sha256_compress::with_avx2);
    for (std::uint64_t done = 0; done < file->size(); done += piece.size()) {
        const auto bytes = std::span(piece).first(std::min<std::uint64_t>(piece.size(), file->size() - done));
        file->read_at(done, bytes);
        hasher.update(bytes);
    }
    hasher.finish();
}

/// Of the installation at the first path.
void full_check(const Paths& paths) {
    launcher::ProgressSink sink;
    if (!launcher::full_check(launcher::canonical_rules(), {paths.at(0)}, sink).intact())
        throw std::runtime_error("the stored copy is not intact");
}

void idle(const Paths&) {}

/// From a disc or an image into an installation's folder.
void import(const Paths& paths) {
    using namespace launcher;
    const DataRules& rules = canonical_rules();
    ProgressSink sink;
    import_originals(rules, open_source(rules, paths.at(0)), Installation::create({paths.at(1)}), sink);
}

void check_version(const Paths& paths) {
    launcher::ProgressSink sink;
    if (!verify_files(launcher::read_folder_manifest(paths.at(0)).value(), paths.at(0), sink).empty())
        throw std::runtime_error("the version is not intact");
}

} // namespace

int main() try {
    const std::map<std::string, void (*)(const Paths&)> works{
        {"hash", hash},
        {"hash-without-extensions", hash_without_extensions},
        {"full-check", full_check},
        {"idle", idle},
        {"import", import},
        {"check-version", check_version},
    };
    const auto arguments = platform::command_line_arguments();
    const auto work = works.at(arguments.at(0));
    Paths paths;
    for (const auto& argument : std::span(arguments).subspan(1))
        paths.push_back(platform::absolute_path(platform::from_utf8(argument)));

    const auto start = std::chrono::steady_clock::now();
    work(paths);
    std::cout << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << '\n';
    // Reading flushes what was printed.
    std::cin.get();
} catch (const std::exception& error) {
    std::cerr << "bench: " << error.what() << '\n';
    return 1;
}
