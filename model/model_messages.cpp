/*
 * Turns exceptions into messages for the player and keeps the retry that belongs to them.
 * attempt() passes whatever an operation throws to report_error(), which picks the text, severity
 * and action by exception type and sends technical details to the log. run_retry() later takes the
 * stored action out and runs it.
 */
#include "foundation/launcher_error.h"
#include "foundation/platform/file_error.h"
#include "model/model.h"

#include <utility>

namespace zvr::launcher {
namespace {

// Kinds that call for a particular step from the player override the fallback, even when a retry
// exists. The others keep it.
MessageAction action_for(ErrorKind kind, MessageAction fallback) {
    switch (kind) {
    case ErrorKind::source_missing:
    case ErrorKind::source_unsuitable: return MessageAction::choose_originals;
    case ErrorKind::destination_unsuitable: return MessageAction::choose_folder;
    case ErrorKind::needs_repair: return MessageAction::repair;
    case ErrorKind::saves_too_new: return MessageAction::show_backups;
    default: return fallback;
    }
}

// A full disk and a denied access get their own text because the player can act on them; other
// file errors share one.
const char* text_for(const platform::FileError& error) {
    if (platform::is_disk_full(error)) return "The disk is full. Free some space, then try again.";
    if (platform::is_access_denied(error))
        return "A file could not be opened or changed because access was denied. Another program may be "
               "using it.";
    return "A file could not be read or written. Check the disk, then try again.";
}

} // namespace

void Model::log(std::string_view text) noexcept {
    log_file.write(text, installation_folder);
}

void Model::set_message(MessageSeverity severity, std::string text, MessageAction action, Action again) {
    // Logged first, because the next line moves the text away.
    log(text);
    message = Message{severity, std::move(text), action};
    retry = std::move(again);
}

void Model::clear_message() {
    message.reset();
    retry = nullptr;
}

void Model::report_error(const std::exception_ptr& error, Action again) {
    const MessageAction fallback = again ? MessageAction::try_again : MessageAction::none;
    try {
        // Thrown again so that the handlers can sort it by type. The one for std::exception stays
        // last, or it would catch the more specific types derived from it.
        std::rethrow_exception(error);
    } catch (const Cancelled&) {
        set_message(MessageSeverity::info, "Cancelled. Everything is as it was before.", fallback);
    } catch (const LauncherError& failure) {
        if (!failure.detail.empty()) log(failure.detail);
        // The quick look had approved of a stored copy that the full check has now refused.
        if (failure.kind == ErrorKind::source_missing) setup.originals_in_place = false;
        set_message(MessageSeverity::error, failure.what(), action_for(failure.kind, fallback));
    } catch (const platform::FileError& failure) {
        log(failure.what());
        set_message(MessageSeverity::error, text_for(failure), fallback);
    } catch (const std::exception& failure) {
        log(failure.what());
        set_message(MessageSeverity::error, "Something unexpected went wrong. Details are in the log.",
                    fallback);
    }
    // Stored after the handlers, because each set_message() call above passes no retry and so
    // empties this one.
    retry = std::move(again);
}

bool Model::attempt(const Action& operation, Action again) {
    try {
        operation();
        return true;
    } catch (...) {
        report_error(std::current_exception(), std::move(again));
        return false;
    }
}

void Model::run_retry() {
    if (!retry) return;
    // Moved into a local first: clear_message() empties the member, and the action may store a new
    // retry while it runs.
    const Action again = std::move(retry);
    clear_message();
    again();
}

} // namespace zvr::launcher
