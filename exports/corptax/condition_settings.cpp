// The remembered conditions of the corporation-tax programs: one settings
// line per user and data set, "start/end/statement type/ledger flag/path".
#include <string>
#include <vector>

#include <linkframework/settings_folder.h>
#include <linkframework/settings_lines.h>
#include <win32/crt.h>
#include <win32/mbcs.h>

#include "condition_entry.h"

namespace corptax {

int ClConditionEntry::SaveEnv(int16_t startMonth, int16_t endMonth, int16_t statementType, int32_t ledgerFlag,
                              const char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    CString values;
    values.Format("%d/%d/%d/%d/%s", startMonth, endMonth, statementType, ledgerFlag,
                  path != nullptr ? path : savedPath);
    ClSettingsLines store(folder, settingsFileName);
    return store.Save(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values) ? 1 : 0;
}

int ClConditionEntry::LoadEnv(int16_t* startMonth, int16_t* endMonth, int16_t* statementType,
                              int32_t* ledgerFlag, char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    ClSettingsLines store(folder, settingsFileName);
    CString values;
    if (!store.Load(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values)) return 0;

    // "S/E/T/L/path", or the older "S/E/T/path" whose ledger flag is 1; the
    // path is what follows the last "/". A line with fewer fields is not
    // taken: the defaults stand.
    std::string text(values);
    std::vector<std::string> fields;
    size_t begin = 0;
    for (size_t slash; (slash = text.find('/', begin)) != std::string::npos; begin = slash + 1)
        fields.push_back(text.substr(begin, slash - begin));
    if (fields.size() < 3) return 0;
    *startMonth = static_cast<int16_t>(crt::atoi(fields[0].c_str()));
    *endMonth = static_cast<int16_t>(crt::atoi(fields[1].c_str()));
    *statementType = static_cast<int16_t>(crt::atoi(fields[2].c_str()));
    *ledgerFlag = fields.size() >= 4 ? crt::atoi(fields[3].c_str()) : 1;
    lstrcpynA(path, text.c_str() + begin, 261);
    return 1;
}

}  // namespace corptax
