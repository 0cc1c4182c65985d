/*
 * Starts a child process whose output goes to one file, then watches or ends it through its
 * handle. start_process joins the arguments into one command line, opens the output as an
 * inheritable handle and limits inheritance to it with InheritOnly; both objects must last until
 * CreateProcessW returns. The Process it gives back owns the process handle. Its wait() and stop()
 * rest on poll(), which keeps the exit code once it has seen it.
 */
#include "foundation/platform/process.h"

#include "foundation/platform/paths.h"

#include <windows.h>

#include <cstddef>
#include <thread>
#include <utility>

namespace zvr::platform {
namespace {

using namespace std::chrono_literals;

constexpr auto poll_interval = 10ms;
constexpr auto time_to_close = 1s;
constexpr auto time_to_terminate = 5s;
constexpr DWORD failure_exit_code = 1;

// The child may own several top-level windows, so the search goes on after a match. PostMessageW
// does not wait for an answer, so a hung window cannot hold up the caller.
BOOL CALLBACK close_windows_callback(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process)) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

std::wstring command_line_of(const ProcessStart& start) {
    std::wstring command_line;
    append_argument(command_line, start.program.native());
    for (const auto& argument : start.arguments)
        append_argument(command_line, from_utf8(argument).native());
    return command_line;
}

Handle open_inheritable_output(const std::filesystem::path& output) {
    // NUL is a device that is already there, so it is opened as it is; a real file is created or
    // emptied.
    const std::filesystem::path name = output.empty() ? "NUL" : output;
    auto file = open_handle(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            output.empty() ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (!file || !SetHandleInformation(file.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
        throw_last_error("could not open", output);
    return file;
}

/// The attribute list that lets a child inherit one handle and no other.
class InheritOnly {
public:
    explicit InheritOnly(HANDLE inherited) : handle(inherited) {
        SIZE_T size = 0;
        // This call is expected to fail: it only reports the size needed for one attribute.
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage.resize(size);
        initialised = InitializeProcThreadAttributeList(list(), 1, 0, &size);
        filled = initialised &&
                 UpdateProcThreadAttribute(list(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                           static_cast<void*>(&handle), sizeof handle, nullptr, nullptr);
    }

    ~InheritOnly() {
        if (initialised) DeleteProcThreadAttributeList(list());
    }

    // The list in a copy would still point at the handle of the object it was copied from.
    InheritOnly(const InheritOnly&) = delete;
    InheritOnly& operator=(const InheritOnly&) = delete;

    bool is_ready() const { return filled; }
    LPPROC_THREAD_ATTRIBUTE_LIST list() {
        return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    }

private:
    HANDLE handle; // The list points at this member.
    std::vector<std::byte> storage;
    bool initialised = false;
    bool filled = false;
};

} // namespace

Process::Process(Handle process_handle, std::uint32_t child_id)
    : handle(std::move(process_handle)), child(child_id) {}

std::optional<std::uint32_t> Process::poll() {
    // The code is read only once the handle is signalled: a running process reports STILL_ACTIVE
    // (259), which a finished one may return too.
    if (!exit_code && handle && WaitForSingleObject(handle.get(), 0) == WAIT_OBJECT_0) {
        DWORD code = 0;
        exit_code = GetExitCodeProcess(handle.get(), &code) ? code : failure_exit_code;
    }
    return exit_code;
}

std::optional<std::uint32_t> Process::wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polling comes before the look at the clock, so a limit of 0 still polls once, and a child
    // that ends during the last sleep is noticed.
    while (!poll() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(poll_interval);
    return exit_code;
}

void Process::stop() {
    if (poll() || !handle) return;
    // The open handle keeps Windows from giving this id to another process.
    EnumWindows(close_windows_callback, child);
    if (wait(time_to_close)) return;
    TerminateProcess(handle.get(), failure_exit_code);
    // TerminateProcess only begins the end; this wait lets poll() record the exit code.
    wait(time_to_terminate);
}

void Process::swap(Process& other) noexcept {
    std::swap(*this, other);
}

Process start_process(const ProcessStart& start) {
    // Children take over this mode, since CREATE_DEFAULT_ERROR_MODE is not passed below. Flags
    // already set are kept.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    auto command_line = command_line_of(start);
    const auto output = open_inheritable_output(start.output);
    InheritOnly inherited(output.get());

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = output.get();
    startup.StartupInfo.hStdError = output.get();
    startup.lpAttributeList = inherited.list();

    PROCESS_INFORMATION started{};
    // CreateProcessW may write to the command line, so it gets a mutable buffer. Inheritance must
    // be on (TRUE) for the handle list to narrow it.
    if (!inherited.is_ready() ||
        !CreateProcessW(start.program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT, nullptr,
                        start.folder.empty() ? nullptr : start.folder.c_str(), &startup.StartupInfo,
                        &started))
        throw_last_error("could not start", start.program);
    const Handle thread(started.hThread);
    return {Handle(started.hProcess), started.dwProcessId};
}

void append_argument(std::wstring& command_line, std::wstring_view argument) {
    if (!command_line.empty()) command_line += L' ';
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
        command_line += argument;
        return;
    }
    // Backslashes are plain characters unless a quote follows them, the closing one included.
    command_line += L'"';
    // Counts the backslashes just before the current character. With one before a quote, two more
    // are added, giving three and the quote, which are read back as one backslash and a plain
    // quote.
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'"') command_line.append(backslashes + 1, L'\\');
        backslashes = c == L'\\' ? backslashes + 1 : 0;
        command_line += c;
    }
    command_line.append(backslashes, L'\\');
    command_line += L'"';
}

std::uint32_t process_id() {
    return GetCurrentProcessId();
}

} // namespace zvr::platform
