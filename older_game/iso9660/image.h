#pragma once

#include "foundation/byte_reader.h"
#include "foundation/bytes.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Just enough of ISO 9660 (ECMA-119) and Joliet to learn where the files of a simple disc lie in its image.
// The bytes may come from anywhere: whatever is wrong with them is an Error.
namespace zvr::launcher::iso9660 {

enum class ErrorKind : std::uint8_t {
    not_iso,
    /// The image ends before something that it refers to.
    incomplete,
    damaged,
    /// Valid, but beyond this reader.
    unsupported,
};

/// `what()` names the part of the image concerned, for the log.
class Error : public std::runtime_error {
public:
    Error(ErrorKind error_kind, const char* subject) : std::runtime_error(subject), kind(error_kind) {}

    ErrorKind kind;
};

struct Entry {
    /// Without the version suffix and a final dot. All but printable ASCII has become "?".
    std::string name;
    /// From the start of the image. Nothing has checked that the image reaches that far.
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    bool is_dir = false;
    /// In one extent and not interleaved, so that `offset` and `size` tell all.
    bool plain = false;
};

enum class Names : bool { primary, joliet };

/// Used by one thread at a time. A failure of the reader passes through unchanged.
class Image {
public:
    /// Reads the volume descriptors. `image_reader` must outlive the Image.
    explicit Image(const ByteReader* image_reader);

    const Entry& root() const { return root_folder; }

    /// Whether the image has Joliet names; where it has, they are the ones listed.
    bool joliet() const { return names == Names::joliet; }

    /// The entries in stored order, without those for the folder itself and its parent.
    std::vector<Entry> list(const Entry& folder) const;

private:
    const ByteReader* reader;
    Entry root_folder;
    Names names = Names::primary;
};

/// Decodes the directory record that begins `bytes` and may reach at most to their end.
Entry parse_record(ByteView bytes, Names names);

} // namespace zvr::launcher::iso9660
