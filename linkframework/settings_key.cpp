// The key and the settings file of a user's remembered conditions.
#include <linkframework/settings_key.h>

#include <linkframework/component_row.h>
#include <linkframework/settings_folder.h>

CString SettingsKeyText(const StSettingsKey& key)
{
    CString text;
    // The text "userId/firstSelectedNo/dataIdText:" is the line key that the settings store looks
    // for at the start of a line.
    text.Format("%s/%d/%s:", key.userId, key.firstSelectedNo, key.dataIdText);
    return text;
}

// A null row gives an empty name. LinePerKey rows keep every key in one fixed file, while other
// rows format their pattern with the key's three fields, using the new-format pattern only when it
// is asked for and exists.
CString SettingsFileName(const StSettingsKey& key, bool newFormat)
{
    if (key.row == nullptr) return CString();
    const StComponentRow& row = *key.row;
    if (row.settingsKept == SettingsKept::LinePerKey) return row.settingsFile;
    const char* pattern =
        newFormat && row.settingsFileNewFormat != nullptr ? row.settingsFileNewFormat : row.settingsFile;
    CString name;
    name.Format(pattern, key.userId, key.firstSelectedNo, key.dataIdText);
    return name;
}

// An empty name or an empty folder gives an empty path, which callers treat as having no settings
// file.
CString SettingsFilePath(const StSettingsKey& key, bool newFormat, MissingFolder missing)
{
    const CString name = SettingsFileName(key, newFormat);
    if (name.IsEmpty()) return name;
    const CString folder = ComponentSettingsFolder(missing);
    if (folder.IsEmpty()) return folder;
    return folder + name;
}
