#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace zvr::launcher {

/// Decides which action is offered beside the message.
enum class ErrorKind : std::int32_t {
    general,
    source_missing,
    source_unsuitable,
    destination_unsuitable,
    no_space,
    not_placed,
    offline,
    damaged,
    needs_repair,
    busy,
    wont_run,
    saves_too_new,
};

/// The one failure whose text the player reads as it stands: `what()` is a finished sentence.
class LauncherError : public std::runtime_error {
public:
    LauncherError(ErrorKind error_kind, const std::string& text, std::string technical_detail = {})
        : std::runtime_error(text), kind(error_kind), detail(std::move(technical_detail)) {}

    ErrorKind kind;
    /// For the log, never shown. May be empty.
    std::string detail;
};

} // namespace zvr::launcher
