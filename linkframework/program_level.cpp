// Reading [ProgramLevel] of KerumiDef.ini.
#include <linkframework/program_level.h>

#include <cstring>
#include <string>

#include <bridgeport/lgr_connect.h>
#include <datahelpers/path_helpers.h>
#include <win32/crt.h>
#include <win32/directory.h>
#include <win32/file.h>
#include <win32/profile.h>
#include <win32/window.h>

// KerumiDef.ini is looked for in the current directory. A failed directory read, a missing file or
// an empty value all give Missing. A value of 1 is Compatible, below 1 is FilingProgramTooOld, and
// above 1 is ComponentTooOld.
ProgramLevel ReadProgramLevel(const char* key, const char* fallback)
{
    char folder[MAX_PATH + 1] = {};
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    // A length of at least the buffer size is the size the directory would need, so the path did
    // not fit.
    if (length == 0 || length >= sizeof folder) return ProgramLevel::Missing;
    std::string path(folder);
    // The two spare NULs give AppendBackslash room for its backslash. Resizing to strlen then
    // drops whatever room went unused.
    path.resize(path.size() + 2, '\0');
    AppendBackslash(path.data(), path.size());
    path.resize(std::strlen(path.c_str()));
    path += "KerumiDef.ini";
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return ProgramLevel::Missing;

    char value[16] = {};
    // The fallback is taken when the key is absent, so an empty fallback makes an absent key read
    // as Missing.
    GetPrivateProfileStringA("ProgramLevel", key, fallback, value, sizeof value, path.c_str());
    if (value[0] == '\0') return ProgramLevel::Missing;
    int32_t number = crt::atoi(value);
    if (number == 1) return ProgramLevel::Compatible;
    return number < 1 ? ProgramLevel::FilingProgramTooOld : ProgramLevel::ComponentTooOld;
}

const char* ProgramLevelMessage(ProgramLevel level)
{
    // "ES_VELPACKAGENAME" stands in the texts as it is; nothing replaces it.
    switch (level) {
        case ProgramLevel::Missing:
            return "動作環境が不正です。\nES_"
                   "VELPACKAGENAMEが正しくインストールされているか確認してください。";
        case ProgramLevel::FilingProgramTooOld:
            return "ご利用の連動コンポーネントは、インストールされているES_"
                   "VELPACKAGENAMEでは使用できません。\n"
                   "ES_VELPACKAGENAMEの最新版を入手してインストールしてからご利用ください。";
        case ProgramLevel::ComponentTooOld:
            return "ご利用の連動コンポーネントは、インストールされているES_"
                   "VELPACKAGENAMEでは使用できません。\n"
                   "連動コンポーネントの最新版を入手してインストールしてからご利用ください。";
        case ProgramLevel::Compatible:
            break;
    }
    // Compatible has no message, so the caller gets nullptr for it.
    return nullptr;
}

// Returns 1 only for Compatible. Any other level returns 0, and when showMessage is nonzero its
// text is shown through the shared ClLgrConnect with that connection's caption.
int CheckProgramLevel(const char* key, const char* fallback, int showMessage, HWND owner)
{
    ProgramLevel level = ReadProgramLevel(key, fallback);
    if (level == ProgramLevel::Compatible) return 1;
    if (showMessage) {
        ClLgrConnect* connection = ClLgrConnect::Inst();
        connection->DispMsg(owner, ProgramLevelMessage(level), connection->caption, MB_ICONWARNING);
    }
    return 0;
}
