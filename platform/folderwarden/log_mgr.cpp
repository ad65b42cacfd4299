// The program's log file and the recorded operation log.
#include <folderwarden/file_mgr.h>
#include <folderwarden/log_mgr.h>

#include <cstdio>
#include <memory>

#include <win32/call_record.h>
#include <win32/clock.h>
#include <win32/module.h>
#include <win32/path_map.h>

namespace {

// OutputWith replaces every occurrence of this field, so a line may carry the date more than once.
constexpr const char* kDateField = "%LOGDEF_LOGDATE%";

// This is the state every static ClLogMgr call shares. A null file means before StartLog or after
// Release, and OutputWith answers -1004 then. Level and mode are only stored and read back;
// nothing in the output path uses them.
struct Log {
    std::FILE* file = nullptr;
    int32_t level = 0;
    int32_t mode = 0;
};

Log& TheLog()
{
    static Log log;
    return log;
}

// The file is set to null after closing, so a later StartLog or Release never closes the same FILE
// twice.
void CloseLog()
{
    if (TheLog().file) std::fclose(TheLog().file);
    TheLog().file = nullptr;
}

// If formatting fails, the date becomes empty text instead of failing the log line.
std::string DateText()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return layer::FormatToString("%04u/%02u/%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                                 now.wMinute, now.wSecond)
        .value_or("");
}

}  // namespace

namespace layer {

// Only the stem of the executable is used: a program ".../ledgora" logs to "ledgora.log".
std::string LogFileName()
{
    return layer::ExecutablePath().stem().string() + ".log";
}

}  // namespace layer

ClLogMgr* ClLogMgr::Inst()
{
    static ClLogMgr manager;
    return &manager;
}

void ClLogMgr::Release()
{
    layer::RecordCall("ClLogMgr::Release");
    CloseLog();
}

// Any earlier file is closed first, so restarting never leaks a handle. Folder 2 ends in "\", so
// appending the name gives a full path. If the path cannot be mapped, the file stays null and the
// answer is -1000. Only a mode starting with 'a' appends; a null mode truncates.
int32_t ClLogMgr::StartLog(int32_t type, const char* mode)
{
    layer::RecordCall("ClLogMgr::StartLog " + std::to_string(type) + " " + (mode ? mode : ""));
    CloseLog();
    std::string folder = ClFileMgr::GetAppFolderPath(2);
    auto path = layer::ToLinuxPath(folder + layer::LogFileName(), layer::PathUse::Create);
    bool append = mode && mode[0] == 'a';
    if (path) TheLog().file = std::fopen(path->c_str(), append ? "ae" : "we");
    return TheLog().file ? 0 : -1000;
}

int32_t ClLogMgr::SetLogLevel(int32_t level)
{
    TheLog().level = level;
    return 0;
}

int32_t ClLogMgr::SetLogMode(int32_t mode)
{
    layer::RecordCall("ClLogMgr::SetLogMode " + std::to_string(mode));
    TheLog().mode = mode;
    return 0;
}

int32_t ClLogMgr::GetLogLevel()
{
    return TheLog().level;
}

int32_t ClLogMgr::GetLogMode()
{
    return TheLog().mode;
}

// The type is ignored. The search resumes where the date was inserted, which is safe because a
// date holds no "%". fputs adds no newline, so the format supplies its own. A formatter failure
// gives -1003.
int32_t ClLogMgr::OutputWith(int32_t, const char* format, std::span<const layer::FormatArg> inserts)
{
    if (!TheLog().file || !format) return -1004;
    inserts = layer::WithoutInsertMarker(inserts);
    auto text = layer::FormatArgs(format, inserts);
    if (!text) return -1003;
    for (size_t at = text->find(kDateField); at != std::string::npos; at = text->find(kDateField, at))
        text->replace(at, std::string_view(kDateField).size(), DateText());
    std::fputs(text->c_str(), TheLog().file);
    std::fflush(TheLog().file);
    return 0;
}

ClOperationLogMgr* ClOperationLogMgr::Inst()
{
    static ClOperationLogMgr manager;
    return &manager;
}

void ClOperationLogMgr::Release()
{
    layer::RecordCall("ClOperationLogMgr::Release");
}

int32_t ClOperationLogMgr::UseOutputLogType(int32_t type, int32_t on)
{
    layer::RecordCall("ClOperationLogMgr::UseOutputLogType " + std::to_string(type) + " " +
                      std::to_string(on));
    return 0;
}

// Only the type, name and number are recorded; the text is not read.
int32_t ClOperationLogMgr::OutputLog(int32_t type, const char* name, int32_t number, const char*)
{
    layer::RecordCall("ClOperationLogMgr::OutputLog " + std::to_string(type) + " " + (name ? name : "") +
                      " " + std::to_string(number));
    return 0;
}

int32_t ClOperationLogMgr::TermForChangeData(char (*)[256], int32_t number)
{
    layer::RecordCall("ClOperationLogMgr::TermForChangeData " + std::to_string(number));
    return 0;
}

int32_t ClOperationLogMgr::Term()
{
    layer::RecordCall("ClOperationLogMgr::Term");
    return 0;
}
