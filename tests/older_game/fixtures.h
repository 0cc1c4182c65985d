#pragma once

#include "foundation/bytes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace zvr::test {

/// The sample disc's program file.
const Bytes& sample_program();
std::filesystem::path sample_program_file();

struct Resource {
    std::string name;
    std::string content;
    std::string type = "GDATA";
    int language = 1031;
};

/// A 32-bit program with these resources, made by the real resource compiler and linker.
Bytes link_program(const std::vector<Resource>& resources);

void write_bytes(const std::filesystem::path& file, ByteView bytes);

/// A little-endian number to be written over some bytes.
struct Patch {
    std::size_t offset;
    std::uint32_t value;
    std::size_t width = 1;
};

Bytes patched(Bytes bytes, std::initializer_list<Patch> patches);

Bytes cut_to(const Bytes& bytes, std::size_t size);

} // namespace zvr::test
