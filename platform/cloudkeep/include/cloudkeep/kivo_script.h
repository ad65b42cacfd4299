// What the cloud data-bank component answers, scripted for tests and the
// demo, and where it keeps what it was told.
//
// Script: UTF-8 lines "<operation> <answer>"; blank lines and lines starting
// with "#" are skipped. The operation is a name of the component's interface
// (Login, SaveSettings, LoadSettings, get_TotalCapacity, put_AccountId, ...).
// The answer is either the answer text ("205|容量が足りません", "1",
// "10737418240" for a capacity) or "!<hex status> <description>", which makes
// the call fail with that status and description. The lines of one
// operation are used in turn; its last line answers every later call. An
// operation the script does not name answers as the component itself would:
// a login succeeds when an account id and a password are set (else
// "2|<message>"), the settings calls succeed when the file can be read or
// written, the capacity is 5368709120 bytes of which 0 are used.
//
// The script is the file named by LEDGORA_CLOUDKEEP_SCRIPT (read at the first
// call that needs it), or the text given to SetKivoScript. Every call is
// recorded (layer::RecordCall, "KivoDataBank::<operation>"); a login records
// whether a password was set, never the password.
#pragma once

#include <string_view>

namespace layer {

// Replaces the script (and what was used of it) for this process; an empty
// text leaves every operation to the component.
void SetKivoScript(std::u8string_view utf8Lines);
// Forgets the script, so that the next call reads LEDGORA_CLOUDKEEP_SCRIPT
// again, and the passwords the process was given.
void ResetKivoComponent();

}  // namespace layer
