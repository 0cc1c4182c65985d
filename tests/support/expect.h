#pragma once

#include <chrono>
#include <stdexcept>
#include <thread>

namespace zvr::test {

/// The `Error` that `action` throws. The test fails when it throws nothing, or something else.
template <class Error, class Action> Error thrown_by(Action&& action) {
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    throw std::logic_error("nothing was thrown");
}

/// Polls until `condition` holds. The limit is far beyond any healthy run: it only ends a broken one.
template <class Condition> [[nodiscard]] bool eventually(Condition&& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

} // namespace zvr::test
