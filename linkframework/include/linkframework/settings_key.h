// Where a link component remembers the conditions of the current user and
// data set: the one step that makes, from the component's row and the key,
// the key text of the user's line and the path of the settings file, for
// every component.
//
// Key text: "%s/%d/%s:" of the user id, the first selected number and the
// data id text. File: the row's settings file in the settings folder
// (application folder 1, made when missing unless a load asks for the path
// alone); a row that keeps a file per key fills its pattern with the same
// three, the overview's new format its second pattern.
#pragma once

#include <cstdint>

#include <linkframework/settings_folder.h>
#include <mfc/cstring.h>

struct StComponentRow;

// The current user's key, as the run reads it before the conditions dialog.
struct StSettingsKey {
    // The component whose settings file holds the line; none: no file.
    const StComponentRow* row = nullptr;
    char userId[65] = {};
    int32_t firstSelectedNo = 0;
    // The selected data set's number: read with the first, in no key.
    int32_t secondSelectedNo = 0;
    // ClUtyDBHpr::MakeIDStr of the selected data set.
    char dataIdText[35] = {};
};

// "%s/%d/%s:" of the key's parts.
CString SettingsKeyText(const StSettingsKey& key);

// The settings file's name; `newFormat` picks the new format's pattern of a
// row that has one. Empty when the key names no row.
CString SettingsFileName(const StSettingsKey& key, bool newFormat = false);

// The settings file's path in the settings folder, which is made when
// missing unless `missing` leaves it so; empty when there is no settings
// folder or the key names no row.
CString SettingsFilePath(const StSettingsKey& key, bool newFormat = false,
                         MissingFolder missing = MissingFolder::Made);
