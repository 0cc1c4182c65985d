#pragma once

#include "foundation/bytes.h"

// Files built into the program. The bytes live as long as it does.
namespace zvr::launcher::embedded {

ByteView barlow_medium();
ByteView barlow_semibold();
ByteView barlow_condensed_semibold();
ByteView barlow_condensed_extrabold_italic();

ByteView icon_png();

} // namespace zvr::launcher::embedded
