#pragma once

#include "foundation/bytes.h"

#include <source_location>

namespace zvr::fuzz {

/// Each file in readers/ defines this: it hands `input` to its reader and catches the reader's own refusals.
/// Any other exception, a sanitizer's report, a hang or a huge allocation is a finding.
void try_input(ByteView input);

/// For what a reader promises about an input that it accepted: a broken promise is a finding too.
void require(bool promise_kept, std::source_location where = std::source_location::current());

} // namespace zvr::fuzz
