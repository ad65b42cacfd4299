// A library preloaded into a program under test (LD_PRELOAD) that makes one
// kind of its file calls fail, so that a table of runs can show what the
// program does with every failure its disk may give: the Nth write, flush
// (fsync, fdatasync), rename or open for writing in a folder, or the Nth read
// (pread) of a store, once or from the Nth on, as EIO or ENOSPC.
//
// It acts in one process only: the one whose program name (its file name)
// IOFAULT_PROGRAM gives; in every other process that inherits it (the
// filing-program peer) it passes every call through untouched.
//
// Places: IOFAULT_OUTPUT, IOFAULT_SETTINGS and IOFAULT_STORES each name
// paths separated by ":"; a call belongs to the place of the first whose
// path begins the call's path (a folder written with its final "/" also
// holds the folder itself), e.g. IOFAULT_STORES=/run/data/mgmt.sqlite for
// the store and its journal. A call on a file descriptor is placed by the
// file's path, a rename by its source or its target.
// Counting: every call of a kind in a place counts, from 1, whether it
// fails or not. IOFAULT_TRACE names a file that gets one line per counted
// call, "KIND PLACE PATH", in the order of the calls.
// Failing: IOFAULT_FAIL="KIND PLACE N once|from EIO|ENOSPC", KIND one of
// write, fsync, rename, open, pread (fdatasync counts as fsync, pread64 as
// pread, open64 and openat as open; an open counts when it may write or
// create the file). A failed call does nothing and answers -1 with that
// errno.
// Built without the sanitizers: it is loaded ahead of their runtime
// (ASAN_OPTIONS=verify_asan_link_order=0) and calls on into it.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>

namespace {

enum Kind { kWrite, kFsync, kRename, kOpen, kPread, kKinds };
enum Place { kOutput, kSettings, kStores, kPlaces, kNowhere = kPlaces };

const char* const kKindNames[kKinds] = {"write", "fsync", "rename", "open", "pread"};
const char* const kPlaceNames[kPlaces] = {"output", "settings", "stores"};
const char* const kPlaceVariables[kPlaces] = {"IOFAULT_OUTPUT", "IOFAULT_SETTINGS", "IOFAULT_STORES"};

struct Fault {
    int kind = -1;
    int place = -1;
    long nth = 0;
    bool from = false;
    int error = 0;
};

struct Settings {
    bool active = false;
    Fault fault;
    int trace = -1;
};

std::atomic<long> counts[kKinds][kPlaces];

template <class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using WriteCall = ssize_t (*)(int, const void*, size_t);

// The write of the next library, for the trace's own lines.
WriteCall RealWrite()
{
    static WriteCall real = Next<WriteCall>("write");
    return real;
}

Fault ReadFault(const char* text)
{
    Fault fault;
    char kind[16] = {}, place[16] = {}, mode[8] = {}, error[8] = {};
    if (text == nullptr || sscanf(text, "%15s %15s %ld %7s %7s", kind, place, &fault.nth, mode, error) != 5)
        return fault;
    for (int k = 0; k < kKinds; ++k)
        if (strcmp(kind, kKindNames[k]) == 0) fault.kind = k;
    for (int p = 0; p < kPlaces; ++p)
        if (strcmp(place, kPlaceNames[p]) == 0) fault.place = p;
    fault.from = strcmp(mode, "from") == 0;
    fault.error = strcmp(error, "ENOSPC") == 0 ? ENOSPC : EIO;
    return fault;
}

// Read once, on the first call that asks: the environment is complete by
// then, and the settings never change.
const Settings& Read()
{
    static const Settings settings = [] {
        Settings made;
        const char* program = getenv("IOFAULT_PROGRAM");
        made.active = program != nullptr && strcmp(program, program_invocation_short_name) == 0;
        if (!made.active) return made;
        made.fault = ReadFault(getenv("IOFAULT_FAIL"));
        if (const char* trace = getenv("IOFAULT_TRACE"))
            made.trace = Next<int (*)(const char*, int, ...)>("open")(
                trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        return made;
    }();
    return settings;
}

// Whether `path` lies in one of the places' paths (a list separated by ":").
bool Within(const char* path, const char* list)
{
    size_t length = strlen(path);
    while (list != nullptr && *list != '\0') {
        const char* end = strchr(list, ':');
        size_t size = end != nullptr ? static_cast<size_t>(end - list) : strlen(list);
        bool folderItself = size > 1 && list[size - 1] == '/' && length == size - 1;
        if (size > 0 && strncmp(path, list, folderItself ? size - 1 : size) == 0 &&
            (folderItself || length >= size))
            return true;
        list = end != nullptr ? end + 1 : nullptr;
    }
    return false;
}

int PlaceOf(const char* path)
{
    if (path == nullptr) return kNowhere;
    for (int place = 0; place < kPlaces; ++place)
        if (Within(path, getenv(kPlaceVariables[place]))) return place;
    return kNowhere;
}

// The path of a descriptor, with room for the longest Linux path.
struct DescriptorPath {
    char text[4200];
};

int PlaceOfDescriptor(int fd, DescriptorPath& path)
{
    char link[48];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t length = readlink(link, path.text, sizeof path.text - 1);
    if (length <= 0) return kNowhere;
    path.text[length] = '\0';
    return PlaceOf(path.text);
}

// Counts the call; true when it must fail (errno is then set).
bool Fails(int kind, int place, const char* path)
{
    const Settings& settings = Read();
    if (place == kNowhere) return false;
    long nth = ++counts[kind][place];
    if (settings.trace >= 0) {
        char line[4300];
        int size = snprintf(line, sizeof line, "%s %s %s\n", kKindNames[kind], kPlaceNames[place], path);
        if (size > 0) RealWrite()(settings.trace, line, static_cast<size_t>(size) < sizeof line ? size : 0);
    }
    const Fault& fault = settings.fault;
    if (fault.kind != kind || fault.place != place) return false;
    if (fault.from ? nth < fault.nth : nth != fault.nth) return false;
    errno = fault.error;
    return true;
}

bool FailsOnDescriptor(int kind, int fd)
{
    if (!Read().active) return false;
    DescriptorPath path;
    int place = PlaceOfDescriptor(fd, path);
    return Fails(kind, place, path.text);
}

bool FailsOnPath(int kind, const char* path)
{
    return Read().active && Fails(kind, PlaceOf(path), path);
}

bool Writes(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// An openat's path as an absolute one, where it is relative to the working
// folder (the only relative form the programs use).
bool FailsOpen(int dirfd, const char* path, int flags)
{
    if (!Read().active || !Writes(flags) || path == nullptr) return false;
    if (path[0] == '/' || dirfd != AT_FDCWD) return FailsOnPath(kOpen, path);
    char full[4200];
    if (getcwd(full, sizeof full) == nullptr) return false;
    strncat(full, "/", sizeof full - strlen(full) - 1);
    strncat(full, path, sizeof full - strlen(full) - 1);
    return FailsOnPath(kOpen, full);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) ssize_t write(int fd, const void* buffer, size_t bytes)
{
    if (FailsOnDescriptor(kWrite, fd)) return -1;
    return RealWrite()(fd, buffer, bytes);
}

__attribute__((visibility("default"))) int fsync(int fd)
{
    static auto real = Next<int (*)(int)>("fsync");
    if (FailsOnDescriptor(kFsync, fd)) return -1;
    return real(fd);
}

__attribute__((visibility("default"))) int fdatasync(int fd)
{
    static auto real = Next<int (*)(int)>("fdatasync");
    if (FailsOnDescriptor(kFsync, fd)) return -1;
    return real(fd);
}

__attribute__((visibility("default"))) ssize_t pread(int fd, void* buffer, size_t bytes, off_t offset)
{
    static auto real = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    if (FailsOnDescriptor(kPread, fd)) return -1;
    return real(fd, buffer, bytes, offset);
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to)
{
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    if (Read().active) {
        int place = PlaceOf(to);
        if (place == kNowhere) place = PlaceOf(from);
        if (Fails(kRename, place, to)) return -1;
    }
    return real(from, to);
}

// open is openat from the working folder; the 64-bit names (off_t is 64
// bits here) are the same calls.
__attribute__((visibility("default"))) int openat(int dirfd, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
    va_end(arguments);
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    if (FailsOpen(dirfd, path, flags)) return -1;
    return real(dirfd, path, flags, mode);
}

__attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
    va_end(arguments);
    return openat(AT_FDCWD, path, flags, mode);
}

__attribute__((visibility("default"), alias("pread"))) ssize_t pread64(int fd, void* buffer, size_t bytes,
                                                                       off64_t offset);
__attribute__((visibility("default"), alias("openat"))) int openat64(int dirfd, const char* path, int flags,
                                                                     ...);
__attribute__((visibility("default"), alias("open"))) int open64(const char* path, int flags, ...);

}  // extern "C"
