// ClAppCmn: the preparation of the running environment before anything
// else of the platform is used, and the single-instance guard it leaves
// standing for the whole run.
//
// Steps: each reports 0 or a code 3001 to 3018 through ReportStep, which
// shows the code's message (when messages are on) and, once the log has
// started, writes one log line "OK :<step>(0)" or "NG :<step>(<code>)". The
// first non-zero code ends the preparation.
// Order: edition set-up, the copy owner checks, then, for an ordinary start
// or a B-mode copy, the double-start check on the mapping (so that a start
// refused because an instance runs never touches that instance's print
// database or log); the books (a data folder without a management database
// ends the start before anything is written into it); work folders, environment files, write permission,
// print database, support take-over, log, registry, environment, the
// management database, and the date check; then (not for an S-mode copy)
// the logon-user check, both double-start checks again (for the race of two
// starts) and the single-instance objects. A copy opens the log to add to it and leaves an
// existing print database as it is: its owner uses both.
#pragma once

#include <cstdint>
#include <functional>

#include <win32/handles.h>

// The code of a management database that stands where the platform looks
// for it but cannot be read.
inline constexpr int32_t kStepCodeMngDBUnreadable = 3013;
// The code of a data folder that holds no books (no management database):
// nothing is prepared in it.
inline constexpr int32_t kStepCodeNoBooks = 3016;
// The codes of a start refused because the same kind of program already
// runs: found by its shared memory (an ordinary start, an S-mode copy, a
// B-mode copy) or by its mutex.
inline constexpr int32_t kStepCodeAlreadyRunning = 3004;
inline constexpr int32_t kStepCodeMutexHeld = 3005;
inline constexpr int32_t kStepCodeSCopyRunning = 3015;
inline constexpr int32_t kStepCodeBCopyRunning = 3018;

class ClAppCmn {
public:
    ClAppCmn(int32_t messagesOn, int32_t loggingOn);
    virtual ~ClAppCmn();

    // `appType` -1 derives the type from the program's name.
    int32_t Prepare(int32_t appType, int32_t sCopy, int32_t bCopy, int32_t sModeNo);
    // 1 when this program may run as an S-mode or B-mode copy.
    int32_t IsCopyAllowed();
    int32_t CloseInstanceObjects();
    int32_t ReportStep(int32_t code, const char* format, int32_t logFlag);

    // From a program file name ("ledgora.exe", any case): its application
    // type (-1 for another name) and edition (1 for the SaaS names).
    static int32_t GetAppTypeFromName(const char* fileName);
    static int32_t GetEditionFromName(const char* fileName);

    const char* ModulePath() const { return modulePath_; }
    HANDLE MappingHandle() const { return mapping_; }

private:
    void SetUpEdition(int32_t appType, int32_t edition, int32_t sCopy, int32_t bCopy);
    int32_t PrepareWorkFolders();
    int32_t PrepareEnvFiles();
    int32_t PrepareRegistrationFile(int32_t file);
    int32_t UpdateVersionedFile(int32_t file);
    int32_t CheckWritePermission();
    int32_t PreparePrintDB();
    int32_t StartLog();
    int32_t CheckAppRegistry();
    int32_t InitAppEnv();
    int32_t CheckMngDB();
    int32_t CheckBooks();
    int32_t CheckSystemDate();
    int32_t CheckLogonUser();
    int32_t CheckDoubleStart1();
    int32_t CheckDoubleStart2();
    int32_t CreateInstanceObjects();
    int32_t InstanceKind() const;
    const char* ProgramFileName() const;

    char modulePath_[261] = {};
    char moduleFolder_[261] = {};
    HANDLE mapping_;
    HANDLE mutex_;
    void* accessList_ = nullptr;
    int32_t messagesOn_;
    int32_t loggingOn_;
    int32_t logFlag_ = 0;
    int32_t appType_ = -1;
    int32_t sCopy_ = 0;
    int32_t bCopy_ = 0;
};

// Tries `copy` up to `tries` times with `pause` milliseconds between the
// tries (given to `sleep`): the number of the try that worked, 0 when none did.
int CopyWithRetries(const std::function<bool()>& copy, const std::function<void(uint32_t)>& sleep, int tries,
                    uint32_t pause);
