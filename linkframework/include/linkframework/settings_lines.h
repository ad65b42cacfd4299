// The settings file of a link component: one line per user and data set,
// "user/first number/data id:" followed by the component's values, each line
// ended by a single LF, in Shift_JIS.
//
// Rules: a key matches only at the start of a line, so one user's key never
// matches inside another's. Saving drops every line of the key and appends
// the new one at the end (the other lines keep their bytes and order); the
// file is rewritten through a temporary file of its own and a rename, so a
// failure leaves the previous file whole.
// Several processes: a save holds an exclusive lock on the file from its
// read to its rename, so saves of several users at once follow one another
// and none loses another's line. Loading takes no lock: a rename never shows
// half a file.
// Errors: a file that cannot be read or written (a read-only one included)
// leaves everything as it was, answers FALSE and says why on stderr; a key
// or values holding a line break are refused.
#pragma once

#include <cstdint>

#include <mfc/cstring.h>

// "%s/%d/%s:" of the user id, the first selected number and the data id text.
CString MakeSettingsKey(const char* userId, int32_t firstNumber, const char* dataIdText);

class ClSettingsLines {
public:
    // The file `fileName` in `folder` (which ends in a backslash).
    ClSettingsLines(const char* folder, const char* fileName);

    // TRUE and the text behind the key up to its line end, when a line of
    // the key exists.
    BOOL Load(const char* key, CString& values) const;
    // Writes key + values + LF as the file's last line.
    BOOL Save(const char* key, const char* values);

    const CString& Path() const { return path_; }

private:
    CString path_;
};
