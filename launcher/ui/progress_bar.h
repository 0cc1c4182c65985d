#pragma once

#include "foundation/progress.h"

namespace zvr::launcher::ui {

/// A car on a road: it drives to the right as the work gets done. Without a total it stays in the middle and
/// the lane marks run past it.
void progress_bar(const Progress& progress, float width);

} // namespace zvr::launcher::ui
