/*
 * Puts the font files and the icon into the program's read-only data and gives each a function
 * that returns its bytes. Labels before and after the included file bound the view, so nothing is
 * copied or allocated at run time.
 */
#include "launcher/embedded.h"

// The assembler copies the file in, which is far quicker to build than an array of numbers.
#define EMBED(name, file)                                                                                    \
    asm(".section .rdata, \"dr\"\n" #name "_begin: .incbin \"" file "\"\n" #name "_end: .text");             \
    extern "C" const std::uint8_t name##_begin[], name##_end[];                                              \
    ByteView name() {                                                                                        \
        return {name##_begin, name##_end};                                                                   \
    }

namespace zvr::launcher::embedded {

// The labels have C linkage, so each name must be unique across the whole program, whatever the
// namespace.
EMBED(barlow_medium, ZVR_FONT_DIR "/Barlow_500Medium.ttf")
EMBED(barlow_semibold, ZVR_FONT_DIR "/Barlow_600SemiBold.ttf")
EMBED(barlow_condensed_semibold, ZVR_FONT_DIR "/BarlowCondensed_600SemiBold.ttf")
EMBED(barlow_condensed_extrabold_italic, ZVR_FONT_DIR "/BarlowCondensed_800ExtraBold_Italic.ttf")
EMBED(icon_png, ZVR_ICON_FILE)

} // namespace zvr::launcher::embedded
