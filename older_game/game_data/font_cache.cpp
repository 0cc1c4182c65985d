/*
 * Copies the two system fonts out of a program file into a cache folder, where they can be read as
 * plain files. Both resources are looked up and checked first; only then is the cache folder
 * created and brought into line with them.
 */
#include "older_game/game_data/font_cache.h"

#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/user_folders.h"
#include "older_game/game_data/pe_resources.h"
#include "older_game/game_data/system_font.h"

#include <algorithm>
#include <stdexcept>

namespace zvr::app {

namespace fs = std::filesystem;

namespace {

std::optional<Bytes> usable_font(ByteView program, std::string_view resource_name) {
    auto font = find_gdata_resource(program, resource_name);
    // A resource that is present but does not pass as a system font counts as missing.
    if (font && !is_system_font(*font)) font.reset();
    return font;
}

} // namespace

void write_if_changed(const fs::path& file, ByteView bytes) {
    const auto present = platform::read_file_bytes(file, max_resource_bytes);
    if (present && std::ranges::equal(*present, bytes)) return;
    platform::write_file_atomic(file, bytes);
}

fs::path extract_system_fonts(ByteView program, const fs::path& folder) {
    const auto font8 = usable_font(program, "QXSYSTEMFONT8");
    const auto font6 = usable_font(program, "QXSYSTEMFONT6");
    // Stands before the first change on disk, so a program without the 8 font leaves an earlier
    // cache whole.
    if (!font8) throw std::runtime_error("has no readable QXSYSTEMFONT8 resource");

    const fs::path cache = cache_folder(folder);
    platform::create_folders(cache);
    write_if_changed(cache / font8_file_name, *font8);
    // Readers derive the 6 font's path from the 8 font's, and would take a stale one for its partner.
    if (font6)
        write_if_changed(cache / font6_file_name, *font6);
    else
        platform::remove_quietly(cache / font6_file_name);
    return cache / font8_file_name;
}

} // namespace zvr::app
