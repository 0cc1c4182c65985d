#pragma once

#include "foundation/progress.h"
#include "installation/installation.h"
#include "older_game/originals.h"
#include "older_game/rules.h"

namespace zvr::launcher {

/// Copies the older game's two files into the installation, each checked by reading the copy back. An
/// earlier stored copy is replaced only when both are right; a folder in the place of a stored file goes
/// then too, without following its links. The caller holds the install lock.
///
/// Throws source_unsuitable for other contents, source_missing when the source stops answering, FileError
/// for trouble on the installation's side, and Cancelled.
void import_originals(const DataRules& rules, const Originals& from, const Installation& installation,
                      ProgressSink& sink);

} // namespace zvr::launcher
