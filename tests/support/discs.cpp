/*
 * Provides two discs for tests: the paths of a full-size sample, and a small one made of generated
 * bytes. The small contents are built once, on first use, and `small_rules` takes its sizes and
 * digests from those same strings, so what `write_small_disc` writes matches the rules by
 * construction.
 */
#include "tests/support/discs.h"

#include "foundation/sha256.h"
#include "tests/support/files.h"
#include "tests/support/host.h"

#include <random>

namespace zvr::test {

namespace fs = std::filesystem;

namespace {

// The size is also the seed, so one size gives the same bytes in every run, while the two sizes
// used here give different contents.
std::string noise(std::uint64_t size) {
    std::minstd_rand generator(static_cast<std::uint32_t>(size));
    std::string text(size, '\0');
    for (char& c : text)
        c = static_cast<char>(generator());
    return text;
}

launcher::SourceFile write_source_file(const fs::path& file, std::string_view content) {
    write_text(file, content);
    return {.path = file, .offset = 0, .size = content.size()};
}

} // namespace

fs::path sample_disc_folder() {
    return windows_path(ZVR_SAMPLE_DIR) / "disc";
}

fs::path sample_disc_image() {
    return windows_path(ZVR_SAMPLE_DIR) / "Brimholt.iso";
}

const launcher::DataRules& small_rules() {
    static const std::string data_digest = sha256_hex(bytes_of(small_data()));
    static const std::string program_digest = sha256_hex(bytes_of(small_program()));
    static const launcher::DataRules rules{
        .data = {app::original_data_file.name, small_data().size(), data_digest},
        .program = {app::original_program_file.name, small_program().size(), program_digest}};
    return rules;
}

const std::string& small_data() {
    // 2 * 1,048,576 + 77 = 2,097,229 bytes, so the content does not end on a MiB boundary.
    static const std::string content = noise(2 * MiB + 77);
    return content;
}

const std::string& small_program() {
    static const std::string content = noise(5000);
    return content;
}

launcher::Originals write_small_disc(const fs::path& folder) {
    return {.data = write_source_file(folder / small_rules().data.name, small_data()),
            .program = write_source_file(folder / small_rules().program.name, small_program()),
            .source = folder};
}

void make_disc_image(const fs::path& folder, const fs::path& image) {
    run_on_host({"xorriso", "-as", "mkisofs", "-J", "-o", host_path(image), host_path(folder)});
}

} // namespace zvr::test
