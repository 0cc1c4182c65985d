// Preloaded into the Wine server, which makes, renames and removes files for every Windows program. After
// each such change it tells the test and waits for an answer; the program that asked waits with it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

/// Returns `result`. A call that failed has changed nothing.
int announce(int result, const char* change, const char* path) {
    static const char* const socket_number = std::getenv("ZVR_CHANGE_SOCKET");
    if (result < 0 || !socket_number) return result;
    const int socket = std::atoi(socket_number);
    char answer = 0;
    if (dprintf(socket, "%s %s\n", change, path) > 0)
        while (read(socket, &answer, 1) < 0 && errno == EINTR) {
        }
    return result;
}

} // namespace

// The assembler names keep these clear of the library's own declarations.
int gated_open(const char* path, int flags, mode_t mode) asm("open");
int gated_mkdir(const char* path, mode_t mode) asm("mkdir");
int gated_rename(const char* from, const char* to) asm("rename");
int gated_unlink(const char* path) asm("unlink");
int gated_rmdir(const char* path) asm("rmdir");

int gated_open(const char* path, int flags, mode_t mode) {
    const int file = openat(AT_FDCWD, path, flags, mode);
    return (flags & (O_CREAT | O_TRUNC)) != 0 ? announce(file, "create", path) : file;
}

int gated_mkdir(const char* path, mode_t mode) {
    return announce(mkdirat(AT_FDCWD, path, mode), "mkdir", path);
}

int gated_rename(const char* from, const char* to) {
    return announce(renameat(AT_FDCWD, from, AT_FDCWD, to), "rename", to);
}

int gated_unlink(const char* path) {
    return announce(unlinkat(AT_FDCWD, path, 0), "remove", path);
}

int gated_rmdir(const char* path) {
    return announce(unlinkat(AT_FDCWD, path, AT_REMOVEDIR), "remove", path);
}
