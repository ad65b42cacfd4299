// The saved notes texts of the data set, read through the collector.
#include <ledgerheart/result_codes.h>
#include <linkframework/core_objects.h>
#include <win32/memory.h>

#include <new>

#include "list_of_items.h"
#include "notes_text.h"

namespace corptax {

namespace {

constexpr int16_t kNotesSettings = 0;
constexpr int16_t kNotesInputSettings = 100;
constexpr int16_t kNotesBody = 1000;

// A fetched text, freed when it goes out of scope.
struct SavedText {
    // CoTaskMemFree ignores a null pointer, so a text never fetched costs nothing to free.
    char* text = nullptr;
    int32_t length = 0;
    ~SavedText() { CoTaskMemFree(text); }
};

}  // namespace

int32_t ClaListofItems::GetStatementsText(int16_t kind, char** text, int32_t* length)
{
    if (text == nullptr || length == nullptr) return 0;
    *text = nullptr;
    *length = 0;
    // The notes source is made on the first call and kept for every later one. A failed allocation
    // counts as an unreadable text, not as notes never saved.
    if (notesSource_ == nullptr) {
        notesSource_ = new (std::nothrow) ClSaveKessansho;
        if (notesSource_ == nullptr) {
            notesUnreadable_ = true;
            return 0;
        }
        core::Attach(*notesSource_);
    }
    int32_t result = notesSource_->GetDataType02(kind, text, length);
    // A successful answer without text is treated like no text and falls through to the cleanup
    // below.
    if (result == ledgerheart::kOk && *text != nullptr) return 1;
    // A text never saved is no text; any other answer is a failed read.
    if (result != ledgerheart::kOk && result != ledgerheart::kEndOfData) notesUnreadable_ = true;
    // This frees anything a failed read may have left behind, so the caller never receives a stale
    // pointer.
    CoTaskMemFree(*text);
    *text = nullptr;
    *length = 0;
    return 0;
}

int32_t ClaListofItems::IsNotesOn()
{
    SavedText saved;
    // SavedText frees the fetched text on both returns, including after NotesSwitchOn has read it.
    if (GetStatementsText(kNotesSettings, &saved.text, &saved.length) == 0) return 0;
    return NotesSwitchOn(saved.text);
}

int32_t ClaListofItems::IsNotesInputOn()
{
    SavedText saved;
    if (GetStatementsText(kNotesInputSettings, &saved.text, &saved.length) == 0) return 0;
    return InputModeOn(saved.text);
}

void ClaListofItems::GetNoteFlags(uint8_t* flags)
{
    SavedText saved;
    // When there is no text, the caller's flags are left exactly as they were.
    if (GetStatementsText(kNotesInputSettings, &saved.text, &saved.length) == 0) return;
    ReadNoteFlags(saved.text, flags);
}

int32_t ClaListofItems::GetNotesBody(CString& body)
{
    body.Empty();
    SavedText saved;
    if (GetStatementsText(kNotesBody, &saved.text, &saved.length) == 1)
        body = CString(saved.text, saved.length);
    // The result is 1 even when the body stays empty. A failed read shows only through
    // NotesUnreadable.
    return 1;
}

}  // namespace corptax
