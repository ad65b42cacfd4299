// The backup at exit: its parameter block and the settings record of the
// notice shown before it.
#pragma once

#include <cstdint>

class ClKivoHpr;

#pragma pack(push, 1)
// The block the backup task (1, 14) or (1, 19) opens with at exit. The
// cloud client is a 32-bit owned handle (layer::RegisterOwnedPtr): the
// task takes it with layer::DeleteOwnedPtr or TakeOwnedPtr.
struct StEXITBACKUPPARAM {
    int32_t first;    // 0, always 0
    int32_t second;   // 4, always 24
    int16_t hidden;   // 8, 1: the main window was hidden
    uint32_t client;  // 10, the ClKivoHpr made for the notice, or 0
};
#pragma pack(pop)
static_assert(sizeof(StEXITBACKUPPARAM) == 14);

// "F0900000" (file type 2, 265 bytes): +0 the do-not-show-again flag.
inline constexpr const char* kExitNoticeKey = "F0900000";
inline constexpr int32_t kExitNoticeRecordSize = 265;

// The backup task and hidden mode of a backup-at-exit setting (the user
// environment's byte 396): above 2 task 14, else 19; hidden for 0 and 3.
inline int32_t ExitBackupTask(int32_t setting)
{
    return setting > 2 ? 14 : 19;
}
inline int ExitBackupHidden(int32_t setting)
{
    return setting == 0 || setting == 3 ? 1 : 0;
}

// The block of a task (its static storage), for the tests.
const StEXITBACKUPPARAM& ExitBackupBlock(int32_t task);
