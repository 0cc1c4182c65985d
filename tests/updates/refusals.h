/*
 * Turns a thrown launcher error into a plain value, and builds the values that update tests expect
 * for common refusals. A test passes its action to failure_of and compares the result, so kind,
 * text and detail must all match. The wording shown to players stands here once, and only the
 * detail varies.
 */
#pragma once

#include "foundation/launcher_error.h"
#include "tests/support/expect.h"

#include <ostream>
#include <string>

namespace zvr::test {

/// All that a LauncherError says, in a form that a test can compare and print.
struct Failure {
    launcher::ErrorKind kind;
    std::string text;
    std::string detail;

    bool operator==(const Failure&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const Failure& failure) {
        return out << "kind " << static_cast<int>(failure.kind) << ": " << failure.text << " ("
                   << failure.detail << ")";
    }
};

template <class Action> Failure failure_of(Action&& action) {
    const auto error = thrown_by<launcher::LauncherError>(action);
    // The text is copied into a string because what() points into the error, which ends with this
    // function.
    return {error.kind, error.what(), error.detail};
}

inline Failure unverified(const std::string& detail) {
    return {launcher::ErrorKind::damaged,
            "The update information could not be verified, so nothing was changed.", detail};
}

inline Failure unreachable(const std::string& detail) {
    return {launcher::ErrorKind::offline,
            "The update server could not be reached. You can keep playing offline.", detail};
}

inline Failure not_valid(const std::string& detail) {
    return {launcher::ErrorKind::damaged, "The update information is not valid.", detail};
}

inline Failure discarded(const std::string& detail) {
    return {launcher::ErrorKind::damaged,
            "The download does not match the signed release, so it was discarded.", detail};
}

} // namespace zvr::test
