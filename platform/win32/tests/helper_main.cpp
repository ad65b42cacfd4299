// The test helper program: a second process on the layer for the tests of
// behaviour between processes. Each command prints one line of answer; with a
// last argument "hold" it then keeps its handles until it is killed.
#include <fcntl.h>
#include <libgen.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <win32/error.h>
#include <win32/file.h>
#include <win32/mapping.h>
#include <win32/mutex.h>
#include <win32/path_map.h>
#include <win32/profile.h>

namespace {

int Hold(int argc, char** argv, int at)
{
    std::fflush(stdout);
    if (argc > at && std::string(argv[at]) == "hold")
        while (true) ::pause();
    return 0;
}

int Print(const char* text)
{
    std::printf("%s\n", text);
    return 0;
}

// "map-create NAME SIZE TEXT [hold]": creates or opens, writes TEXT ("-":
// nothing) and answers "created:" or "existed:" with what the view holds.
int MapCreate(int argc, char** argv)
{
    if (argc < 5) return 2;
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(std::stoul(argv[3])), argv[2]);
    if (!mapping) return std::printf("failed:%u\n", GetLastError()), Hold(argc, argv, 5);
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (std::string(argv[4]) != "-") std::strcpy(view, argv[4]);
    FlushViewOfFile(view, 0);
    std::printf("%s:%s\n", existed ? "existed" : "created", view);
    return Hold(argc, argv, 5);
}

// "map-open NAME": "view:" and what the mapping holds, or "absent:" and the
// last error.
int MapOpen(int argc, char** argv)
{
    if (argc < 3) return 2;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, argv[2]);
    if (!mapping) return std::printf("absent:%u\n", GetLastError()), 0;
    auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    std::printf("view:%s\n", view);
    return 0;
}

// "mutex-create NAME [hold]" and "mutex-open NAME".
int MutexCommand(int argc, char** argv, bool create)
{
    if (argc < 3) return 2;
    HANDLE mutex = create ? CreateMutexA(nullptr, FALSE, argv[2]) : OpenMutexA(SYNCHRONIZE, FALSE, argv[2]);
    DWORD error = GetLastError();
    if (!mutex) return std::printf("absent:%u\n", error), 0;
    Print(create ? (error == ERROR_ALREADY_EXISTS ? "existed" : "created") : "present");
    return Hold(argc, argv, 3);
}

// Started under another name (as xdg-open, an editor or a peer): appends its
// folder and arguments to the file LEDGORA_TEST_OUT names, one a line.
int Record(int argc, char** argv)
{
    const char* out = std::getenv("LEDGORA_TEST_OUT");
    if (out == nullptr) return 3;
    std::FILE* file = std::fopen(out, "a");
    if (file == nullptr) return 3;
    char folder[4096];
    std::fprintf(file, "cwd=%s\n", ::getcwd(folder, sizeof folder) ? folder : "?");
    for (int i = 1; i < argc; ++i) std::fprintf(file, "arg=%s\n", argv[i]);
    std::fclose(file);
    return 0;
}

// "waitfor FILE": runs until FILE exists, so that a test decides when it
// ends; exit 0 then, 1 when nobody made it within ten minutes.
int WaitFor(const char* file)
{
    for (int waited = 0; waited < 600 * 100; ++waited) {
        if (::access(file, F_OK) == 0) return 0;
        ::usleep(10000);
    }
    return 1;
}

// "lock PATH [hold]": opens (or creates) the file, locks its first byte
// exclusively and answers "locked".
int LockCommand(int argc, char** argv)
{
    if (argc < 3) return 2;
    HANDLE file = CreateFileA(argv[2], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, HANDLE());
    OVERLAPPED at{};
    if (file == INVALID_HANDLE_VALUE || !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at))
        return std::printf("failed:%u\n", GetLastError()), 0;
    Print("locked");
    return Hold(argc, argv, 3);
}

// "profile-write GATE PATH SECTION KEY VALUE": answers "ready", waits until
// the test opens the gate (an exclusive lock it holds on GATE), then writes
// the value and answers "written" or "failed:" and the last error.
int ProfileWrite(int argc, char** argv)
{
    if (argc < 7) return 2;
    int gate = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    if (gate < 0) return 3;
    Print("ready");
    std::fflush(stdout);
    if (::flock(gate, LOCK_SH) != 0) return 3;
    if (!WritePrivateProfileStringA(argv[4], argv[5], argv[6], argv[3]))
        return std::printf("failed:%u\n", GetLastError()), 0;
    return Print("written");
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::string(::basename(argv[0])) != "win32_test_helper") return Record(argc, argv);
    if (argc < 2) return 2;
    std::string command = argv[1];
    if (command == "exit" && argc > 2) return std::atoi(argv[2]);
    if (command == "waitfor" && argc > 2) return WaitFor(argv[2]);
    if (command == "cwd") return Print(layer::CurrentDirectory().c_str());
    if (command == "map-create") return MapCreate(argc, argv);
    if (command == "map-open") return MapOpen(argc, argv);
    if (command == "mutex-create") return MutexCommand(argc, argv, true);
    if (command == "mutex-open") return MutexCommand(argc, argv, false);
    if (command == "lock") return LockCommand(argc, argv);
    if (command == "profile-write") return ProfileWrite(argc, argv);
    return 2;
}
