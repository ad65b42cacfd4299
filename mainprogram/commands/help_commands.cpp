// The help file, readme, support-tool and search-box commands.
#include "help_commands.h"

#include <vector>

#include <folderwarden/file_mgr.h>
#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/app_mgrs.h>
#include <sharedground/help_mgr.h>
#include <win32/controls.h>
#include <win32/file.h>
#include <win32/format.h>
#include <win32/window.h>

#include "uty_process.h"

namespace {

std::string SupportFile(const char* name)
{
    // Folder 4 is the support-files folder; a format failure gives an empty path.
    return layer::FormatToString("%s%s", ClFileMgr::GetAppFolderPath(4), name).value_or("");
}

std::string PaneText(HWND bar, int pane)
{
    // The low word of the answer is the pane's text length; the high word carries the drawing type
    // and is masked off.
    LRESULT length = SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane), 0) & 0xFFFF;
    // One byte more than the length holds the terminator.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text.data()));
    text.back() = '\0';
    return text.data();
}

}  // namespace

std::string ReadmeFilePath()
{
    return SupportFile(ClSysEnvMgr::GetAppEditionType() == 1 ? "ReadmeSS.txt" : "Readme.txt");
}

std::string SupportProgramPath()
{
    return SupportFile(ClSysEnvMgr::GetAppEditionType() == 1 ? "SupportSS.exe" : "Support.exe");
}

std::string SupportServerText()
{
    // Only database type 0 has server text; every other type passes an empty -s argument.
    if (ClSysEnvMgr::GetAppDBType() != 0) return "";
    HWND main = CommandOwner();
    HWND bar = main ? GetDlgItem(main, static_cast<int>(AFX_IDW_STATUS_BAR)) : HWND();
    if (!bar) return "";
    std::string text = PaneText(bar, 2) + "," + PaneText(bar, 3);
    // A double quote would end the quoted -s argument early, so such text is dropped and not
    // passed.
    return text.find('"') == std::string::npos ? text : "";
}

std::string SupportCommandLine(const std::string& program, const std::string& serverText)
{
    // Each path and the server text are quoted so that spaces do not split them.
    return layer::FormatToString("\"%s\" \"%s\" -s \"%s\" -q \"\"", program.c_str(),
                                 ClFileMgr::GetAppFolderPath(5), serverText.c_str())
        .value_or("");
}

int32_t ClH010Proc::Execute()
{
    ClHelpMgr::Inst()->DispTopic("VelBASE.chm", nullptr);
    return 0;
}

int32_t ClH020Proc::Execute()
{
    std::string file = ReadmeFilePath();
    // The file is checked first so that a missing readme gets message 24550 instead of an error
    // from Notepad.
    if (file.empty() || GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ClMsgMgr::DispMsg(CommandOwner(), 24550);
        return 1;
    }
    ClUtyProcess process;
    if (!process.OpenInNotepad(file.c_str())) {
        ClMsgMgr::DispMsg(CommandOwner(), 24551);
        return 1;
    }
    return 0;
}

int32_t ClH050Proc::Execute()
{
    std::string program = SupportProgramPath();
    std::string commandLine = SupportCommandLine(program, SupportServerText());
    ClUtyProcess process;
    // The command line goes as writable data because CreateProcessA may change its buffer; the
    // support folder becomes the tool's working folder, and the call does not wait.
    if (!process.StartProgram(commandLine.data(), ClFileMgr::GetAppFolderPath(4), 0, program.c_str())) {
        ClMsgMgr::DispMsg(CommandOwner(), 24750);
        return 1;
    }
    return 0;
}

int32_t ClH110Proc::Execute()
{
    ClSRKMgr::ChangeDispSRKBox();
    return 0;
}
