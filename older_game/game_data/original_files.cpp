/*
 * Describes the supported files and tests a program's bytes against that description by size and
 * digest.
 */
#include "older_game/game_data/original_files.h"

#include "foundation/platform/file.h"
#include "foundation/sha256.h"

namespace zvr::app {

constinit const OriginalFile original_data_file{"quorbin.dat", 475'009'693, ZVR_DATA_SHA256};
constinit const OriginalFile original_program_file{"Brimholt.exe", 512'000, ZVR_PROGRAM_SHA256};

bool is_supported_program(ByteView bytes) {
    // The digests are compared as text, so the build setting must be spelt as sha256_hex spells
    // it. Bytes of another size are not hashed.
    return bytes.size() == original_program_file.size && sha256_hex(bytes) == original_program_file.sha256;
}

bool is_supported_program_file(const std::filesystem::path& file) {
    const auto bytes = platform::read_file_bytes(file, original_program_file.size);
    return bytes && is_supported_program(*bytes);
}

} // namespace zvr::app
