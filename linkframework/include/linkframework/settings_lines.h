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
//
// The conditions a component remembers on its line: numbers, each followed
// by "/", then the output path, as "4/3/1/1/D:\out\kessan.xml".
// Reading: a line may hold up to `numbers.size()` numbers and must hold
// `required` of them. They are read from the front while a "/" follows,
// each as atoi reads it (0 for a field that is no number); the path is all
// that follows the last number's "/" (for a line of no numbers, the whole
// line), up to a NUL. A line with fewer than `required` numbers is no line,
// and so is one whose path is longer than any output path can be
// (kOutputPathLimit, 259 bytes): cut, it would name another file. No line
// changes nothing, so that the caller's defaults stand; the numbers a taken
// line does not hold keep theirs too. Writing: each number in decimal and a
// "/", then the path; a path that no output path can be is not saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <linkframework/settings_key.h>
#include <mfc/cstring.h>

class ClSettingsLines {
public:
    // The file at `path`.
    explicit ClSettingsLines(const char* path);

    // TRUE and the text behind the key up to its line end, when a line of
    // the key exists.
    BOOL Load(const char* key, CString& values) const;
    // Writes key + values + LF as the file's last line.
    BOOL Save(const char* key, const char* values);

    // The conditions behind `key` (see above) into `numbers` and `path`
    // (261 bytes): TRUE when the line is taken.
    BOOL LoadConditions(const char* key, std::span<int32_t> numbers, size_t required, char* path) const;
    // The conditions as the key's line; FALSE when not saved.
    BOOL SaveConditions(const char* key, std::span<const int32_t> numbers, const char* path);

    const CString& Path() const { return path_; }

private:
    CString path_;
};

// The codec of the conditions alone: true with the numbers the line holds
// (`taken` of them into the front of `numbers`) and its path, or false for
// no line with nothing changed.
bool ReadConditionValues(std::string_view values, std::span<int32_t> numbers, size_t required, size_t& taken,
                         std::string& path);
CString ConditionValuesText(std::span<const int32_t> numbers, const char* path);

// The line of `key` in its component's settings file (SettingsFilePath), as
// ClSettingsLines::LoadConditions and SaveConditions; 0 also when the
// settings folder cannot be had.
int LoadRememberedConditions(const StSettingsKey& key, std::span<int32_t> numbers, size_t required,
                             char* path);
int SaveRememberedConditions(const StSettingsKey& key, std::span<const int32_t> numbers, const char* path);
