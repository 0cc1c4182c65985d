/*
 * Supplies the tests with program files and with small edits to byte arrays. A program is either
 * read from the sample disc or linked on demand by tools run on the host; patched and cut_to then
 * turn good bytes into faulty ones.
 */
#include "tests/older_game/fixtures.h"

#include "foundation/platform/file.h"
#include "tests/support/discs.h"
#include "tests/support/files.h"
#include "tests/support/host.h"

namespace zvr::test {

namespace fs = std::filesystem;

const Bytes& sample_program() {
    // Read once and shared by all callers, who therefore copy it before patching.
    static const Bytes bytes = platform::read_file_bytes(sample_program_file(), 1 * MiB).value();
    return bytes;
}

fs::path sample_program_file() {
    return sample_disc_folder() / "Brimholt.exe";
}

Bytes link_program(const std::vector<Resource>& resources) {
    const TempFolder temp;
    std::string script;
    for (const Resource& resource : resources) {
        const std::string file = resource.name + std::to_string(resource.language) + ".bin";
        write_text(temp / file, resource.content);
        // A language number holds the main language in its low 10 bits and the sublanguage above
        // them: 1031 becomes 7, 1.
        script += "LANGUAGE " + std::to_string(resource.language % 1024) + ", " +
                  std::to_string(resource.language / 1024) + "\n";
        script += resource.name + " " + resource.type + " \"" + file + "\"\n";
    }
    write_text(temp / "program.rc", script);

    const std::string folder = host_path(temp.path());
    run_on_host(
        {"env", "-C", folder, "i686-w64-mingw32-windres", "--preprocessor=cat", "program.rc", "program.o"});
    // The program has resources but no code, hence no entry point.
    run_on_host({"env", "-C", folder, "i686-w64-mingw32-ld", "--entry=0", "-o", "program.exe", "program.o"});
    return platform::read_file_bytes(temp / "program.exe", 1 * MiB).value();
}

void write_bytes(const fs::path& file, ByteView bytes) {
    write_text(file, text_of(bytes));
}

Bytes patched(Bytes bytes, std::initializer_list<Patch> patches) {
    // The lowest byte goes first, so 3400 with width 4 becomes 48 0D 00 00 in hexadecimal. A patch
    // never lengthens the bytes; at() throws beyond their end.
    for (const Patch& patch : patches)
        for (std::size_t i = 0; i < patch.width; ++i)
            bytes.at(patch.offset + i) = static_cast<std::uint8_t>(patch.value >> (8 * i));
    return bytes;
}

// The size must not exceed that of the bytes.
Bytes cut_to(const Bytes& bytes, std::size_t size) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)};
}

} // namespace zvr::test
