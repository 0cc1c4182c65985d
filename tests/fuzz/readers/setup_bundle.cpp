/*
 * Reads arbitrary bytes as a setup program with a bundle. Each package listed must be nonempty and
 * lie wholly inside the input; a LauncherError is a proper refusal.
 */
#include "foundation/binary_fields.h"
#include "foundation/launcher_error.h"
#include "installation/bundle.h"
#include "tests/fuzz/harness.h"
#include "tests/support/memory_reader.h"

void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher;
    const test::MemoryReader program(Bytes(input.begin(), input.end()));
    try {
        for (const PackageLocation& package : read_bundle_index(program, "setup.exe"))
            require(package.size != 0 && range_fits(package.offset, package.size, input.size()));
    } catch (const LauncherError&) {
        return;
    }
}
