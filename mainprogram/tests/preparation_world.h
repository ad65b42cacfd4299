// The worlds a start of the main program meets: the program in a folder of
// its own over fresh books, and what stands there before the start (another
// instance, a blocked folder, a clock past 2035, ...), for the tests of the
// preparation and of the application's start-up.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <folderwarden/file_mgr.h>
#include <folderwarden/log_mgr.h>
#include <ledgerheart/store_access.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <testsupport/books.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/module.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

#include "uty_instance.h"

namespace preparation_world {

// Books of one user: what the preparation needs to find in the data folder.
inline constexpr char8_t kPreparationBooks[] = u8"user demo\n";

// One start's world: fresh folders, the program in a folder of its own with
// the support files beside it (so a row may take a template away or add the
// logon-watch library), and the single-instance objects another instance
// holds.
class PreparationWorld {
public:
    explicit PreparationWorld(const char* program, std::u8string_view books = kPreparationBooks)
    {
        std::filesystem::path built = layer::ModuleFolder();
        program_ = env_.root() / "program";
        std::filesystem::create_directories(program_);
        std::filesystem::copy(built / "support", program_ / "support",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(built / "TmpPrnDB.mdb", program_ / "TmpPrnDB.mdb");
        layer::SetProgramFolderForTests(program_);
        layer::SetProgramNameForTests(program);
        testsupport::BuildBooks(env_, books);
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
    }
    ~PreparationWorld()
    {
        ClUtyInstance instance;
        for (HANDLE mapping : mappings_) instance.CloseMapping(mapping);
        for (auto [mutex, accessList] : mutexes_) instance.CloseMutex(mutex, accessList);
        ClLogMgr::Release();
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        layer::SetProgramNameForTests("");
        layer::SetProgramFolderForTests("");
    }

    std::filesystem::path Program() const { return program_; }
    std::filesystem::path Runtime() const { return env_.runtime(); }
    std::filesystem::path AppFolder(int number) const { return env_.data() / "app" / std::to_string(number); }
    void SetEnv(const char* name, const char* value)
    {
        scoped_.emplace_back(std::make_unique<testsupport::ScopedEnv>(name, value));
    }
    // What another instance of `kind` leaves standing.
    void HoldMapping(int32_t kind)
    {
        HANDLE mapping;
        ASSERT_EQ(ClUtyInstance().CreateMapping(ClSysEnvMgr::GetAppShareMemName(kind), &mapping), 0);
        mappings_.push_back(mapping);
    }
    void HoldMutex(int32_t kind)
    {
        HANDLE mutex;
        void* accessList = nullptr;
        ASSERT_EQ(ClUtyInstance().CreateMutex(ClSysEnvMgr::GetAppMutexName(kind), &mutex, &accessList), 0);
        mutexes_.emplace_back(mutex, accessList);
    }
    // The numbers of the environment files there now (18: the print database).
    std::string EnvFilesMade() const
    {
        std::string made;
        for (int file : {0, 9, 12, 13, 14, 15, 17, 18}) {
            auto path = layer::ToLinuxPath(ClFileMgr::GetAppFilePath(file, 0));
            if (path && std::filesystem::exists(*path))
                made += (made.empty() ? "" : " ") + std::to_string(file);
        }
        return made;
    }
    // The log in UTF-8; nullopt when none was written.
    std::optional<std::string> Log() const
    {
        std::filesystem::path log = AppFolder(2) / layer::LogFileName();
        if (!std::filesystem::is_regular_file(log)) return std::nullopt;
        return layer::Cp932ToUtf8Lossy(testsupport::ReadFileBytes(log));
    }

private:
    testsupport::LedgoraEnv env_;
    std::filesystem::path program_;
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> scoped_;
    std::vector<HANDLE> mappings_;
    std::vector<std::pair<HANDLE, void*>> mutexes_;
};

// A Unix socket where a file should be: it exists, but no one can open it
// to write, not even the superuser.
inline void PlaceSocket(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    EXPECT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(socketFd);
}

// What the world holds before a start.
inline void OwnerRuns(PreparationWorld& world)  // an ordinary instance that copies belong to
{
    world.HoldMapping(0);
    world.HoldMutex(0);
}
inline void SOwnerRuns(PreparationWorld& world)
{
    layer::ScriptAnswers("ClSModeChildMgr::GetOwnerStatus", {1});
    OwnerRuns(world);
}
inline void BOwnerRuns(PreparationWorld& world)
{
    layer::ScriptAnswers("ClBModeChildMgr::GetOwnerStatus", {1});
    OwnerRuns(world);
}
inline void BCopyRuns(PreparationWorld& world)
{
    layer::ScriptAnswers("ClBModeChildMgr::GetOwnerStatus", {1});
    world.HoldMapping(3);
}
inline void InstanceRuns(PreparationWorld& world)
{
    world.HoldMapping(0);
}
inline void InstanceEnding(PreparationWorld& world)  // its mapping gone, its mutex not yet
{
    world.HoldMutex(0);
}
// The folder the named objects are kept in cannot be made: no mapping is
// found, and the mutex can be neither probed nor made.
inline void RuntimeFolderUnusable(PreparationWorld& world)
{
    world.SetEnv("XDG_RUNTIME_DIR", "/dev/null");
}
// A folder stands where the layer keeps the single-instance mapping's file:
// no mapping is found there and none can be made.
inline void MappingCannotBeMade(PreparationWorld& world)
{
    // The layer takes only a folder of this user's alone for its objects.
    std::filesystem::path objects = world.Runtime() / "ledgora";
    std::filesystem::create_directories(objects / (std::string("map-") + ClSysEnvMgr::GetAppShareMemName(0)));
    std::filesystem::permissions(objects, std::filesystem::perms::owner_all);
}
inline void ClockIn2036(PreparationWorld& world)
{
    world.SetEnv("LEDGORA_CLOCK", "2036-01-01T00:00:00");
}
inline void SOwnerRunsClockIn2036(PreparationWorld& world)
{
    layer::ScriptAnswers("ClSModeChildMgr::GetOwnerStatus", {1});
    ClockIn2036(world);
}
inline void LogonWatchPresent(PreparationWorld& world)
{
    testsupport::WriteFileBytes(world.Program() / "logonwatch.dll", "");
}
inline void SameLogonUser(PreparationWorld& world)
{
    LogonWatchPresent(world);
    world.SetEnv("LEDGORA_LOGONWATCH", "2");
}
inline void DatabaseType0(PreparationWorld&)
{
    testsupport::WriteFileBytes(std::filesystem::path(getenv("LEDGORA_SETTINGS")) / "env.ini",
                                "[Env]\r\nAppDBType=0\r\n");
}
inline void OlderPrintSettings(PreparationWorld& world)
{
    std::filesystem::create_directories(world.AppFolder(13));
    testsupport::WriteFileBytes(world.AppFolder(13) / "LgrPrint.ini", "[FILE_INFORMATION]\r\nVER=1\r\n");
}
inline void WorkFolderBlocked(PreparationWorld& world)
{
    std::filesystem::create_directories(world.AppFolder(12).parent_path());
    testsupport::WriteFileBytes(world.AppFolder(12), "a file, not a folder");
}
inline void TemplateMissing(PreparationWorld& world)
{
    std::filesystem::remove(world.Program() / "support" / "LgrLook.ini");
}
inline void EnvFileUnwritable(PreparationWorld& world)
{
    PlaceSocket(world.AppFolder(13) / "LgrEnv.ini");
}
inline void LogBlocked(PreparationWorld& world)
{
    std::filesystem::create_directories(world.AppFolder(2) / layer::LogFileName());
}
inline void NoBooks(PreparationWorld&)
{
    std::filesystem::remove(layer::ManagementDatabase());
}
inline void MngDBUnreadable(PreparationWorld&)
{
    testsupport::WriteFileBytes(layer::ManagementDatabase(), "not a database, not even SQLite");
}
inline void SOwnerRunsMngDBUnreadable(PreparationWorld& world)
{
    SOwnerRuns(world);
    MngDBUnreadable(world);
}

}  // namespace preparation_world
