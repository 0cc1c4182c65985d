#include "foundation/launcher_error.h"
#include "installation/zip_archive.h"
#include "tests/fuzz/harness.h"
#include "tests/support/memory_reader.h"

void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher;
    try {
        ZipArchive archive(std::make_unique<test::MemoryReader>(Bytes(input.begin(), input.end())), 0,
                           input.size());
        for (const auto& [name, entry] : list_archive(archive)) {
            require(is_safe_file_name(name) && entry.size <= max_installed_size);
            // A package may hold more, but the fuzzer would take that for a runaway allocation.
            if (entry.size <= 1 * MiB) archive.extract(entry);
        }
        read_archive_manifest(archive);
    } catch (const LauncherError&) {
        return;
    }
}
