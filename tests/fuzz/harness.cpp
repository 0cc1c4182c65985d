/*
 * Passes the fuzzer's bytes to the linked reader and turns a broken promise into an abort, which
 * the fuzzer records as a crash.
 */
#include "tests/fuzz/harness.h"

#include <cstdio>
#include <cstdlib>

namespace zvr::fuzz {

void require(bool promise_kept, std::source_location where) {
    if (promise_kept) return;
    std::fprintf(stderr, "%s:%u: the reader broke this promise\n", where.file_name(), where.line());
    std::abort();
}

} // namespace zvr::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zvr::fuzz::try_input({data, size});
    return 0;
}
