// The sheet's files (the data files of its format, the settings file of its
// key) and what it shows of them (the item captions and the tooltips).
#include <cstring>
#include <new>
#include <optional>
#include <unordered_map>

#include <ledgerheart/result_codes.h>
#include <linkframework/settings_key.h>
#include <linkframework/staging.h>
#include <win32/window.h>

#include "account_lookup.h"
#include "condition_entry_sheet.h"
#include "file_bytes.h"
#include "item_files.h"
#include "overview_settings.h"
#include "resource.h"

namespace statements::overview {

namespace {

// Moves the sheet's state to and from its files and writes the item file's captions onto the two
// item pages. LoadEnv and SaveEnv read and rewrite the settings file of the sheet's key through
// ParseSettings and SettingsText. LoadGaiKmk fills items from the format's item file, and
// LoadDefKmk fills defaults from the default file. CopyDefaultAssignments replaces the current
// assignments with copies of those defaults. SetItemCaptions and SetItemCaptionsUG30 share
// SetCaptions, choosing the old or the new place table, and the new-format one also reveals two
// captions and shifts the right column down. The tooltip text uses main accounts cached in
// mainAccounts_, which LoadDefKmk may already have filled.
enum class ControlKind { Caption, Button };

struct StCaptionPlace {
    int16_t item;
    int control;
    ControlKind kind;
    bool monthlyPage;
};

constexpr ControlKind C = ControlKind::Caption;
constexpr ControlKind B = ControlKind::Button;

// Items 20, 30 and 35 have no place here, so SetCaptions leaves them unshown in the old format.
// Item 18 is button 1047.
constexpr StCaptionPlace kOldPlaces[] = {
    {1, 1020, C, false},  {3, 1021, C, false},  {11, 1022, C, false}, {17, 1023, C, false},
    {19, 1024, C, false}, {2, 1026, B, false},  {4, 1029, B, false},  {5, 1030, B, false},
    {6, 1031, B, false},  {7, 1032, B, false},  {8, 1033, B, false},  {9, 1038, B, false},
    {10, 1039, B, false}, {12, 1040, B, false}, {13, 1041, B, false}, {14, 1042, B, false},
    {15, 1043, B, false}, {16, 1046, B, false}, {18, 1047, B, false}, {21, 1048, B, false},
    {22, 1049, B, false}, {23, 1050, B, false}, {24, 1051, B, false}, {25, 1052, B, false},
    {26, 1055, B, false}, {27, 1056, B, false}, {28, 1057, B, false}, {29, 1058, B, false},
    {31, 1061, B, false}, {32, 1063, B, false}, {33, 1064, B, false}, {34, 1065, B, false},
    {36, 1029, B, true},  {37, 1030, B, true},  {38, 1031, B, true},  {39, 1032, B, true},
    {40, 1033, B, true},  {41, 1034, B, true},  {42, 1035, B, true},  {43, 1036, B, true},
};

// Compared with the old table, items 18 to 20 are captions 1025, 1034 and 1024, and each
// right-column button holds the item one higher: button 1048 shows item 22 here and item 21 in the
// old table.
constexpr StCaptionPlace kNewPlaces[] = {
    {1, 1020, C, false},  {3, 1021, C, false},  {11, 1022, C, false}, {17, 1023, C, false},
    {18, 1025, C, false}, {19, 1034, C, false}, {20, 1024, C, false}, {2, 1026, B, false},
    {4, 1029, B, false},  {5, 1030, B, false},  {6, 1031, B, false},  {7, 1032, B, false},
    {8, 1033, B, false},  {9, 1038, B, false},  {10, 1039, B, false}, {12, 1040, B, false},
    {13, 1041, B, false}, {14, 1042, B, false}, {15, 1043, B, false}, {16, 1046, B, false},
    {22, 1048, B, false}, {23, 1049, B, false}, {24, 1050, B, false}, {25, 1051, B, false},
    {26, 1052, B, false}, {27, 1055, B, false}, {28, 1056, B, false}, {29, 1057, B, false},
    {30, 1058, B, false}, {32, 1061, B, false}, {33, 1063, B, false}, {34, 1064, B, false},
    {35, 1065, B, false}, {37, 1029, B, true},  {38, 1030, B, true},  {39, 1031, B, true},
    {40, 1032, B, true},  {41, 1033, B, true},  {42, 1034, B, true},  {43, 1035, B, true},
    {44, 1036, B, true},
};

// The controls the new format moves down beside the shown captions.
constexpr int kMovedDown[] = {1060, 1062, 1035, 1044, 1045, 1053, 1054, 1048, 1049, 1050,
                              1051, 1052, 1055, 1056, 1057, 1058, 1061, 1063, 1064, 1065};

// Converts the control's screen rectangle to the page's client coordinates, the ones MoveWindow
// takes for a child window. A missing control leaves the rectangle as constructed.
CRect ClientRectOf(CWnd& page, int control)
{
    CRect rect;
    if (CWnd* window = page.GetDlgItem(control)) {
        window->GetWindowRect(&rect);
        page.ScreenToClient(&rect);
    }
    return rect;
}

// Changes only the position, keeping width and height. A missing control is left alone.
void MoveTo(CWnd& page, int control, int left, int top)
{
    CWnd* window = page.GetDlgItem(control);
    if (window == nullptr) return;
    const CRect rect = ClientRectOf(page, control);
    window->MoveWindow(left, top, rect.Width(), rect.Height(), TRUE);
}

// The tooltip text stops before reaching this many bytes.
constexpr size_t kToolTipBytes = 10000;

}  // namespace

// Returns 1 only when both the values and the assignments were read. A file with values but no
// assignment part still sets endMonth, taxIncluded and loadedPath, yet returns 0. The current
// endMonth and taxIncluded are passed in so that a part which leaves them unset keeps them.
int ClConditionEntrySheet::LoadEnv()
{
    loadedPath[0] = '\0';
    // Reading makes nothing: a missing settings folder simply holds no file.
    const CString path = SettingsFilePath(given.key, newFormat != 0, MissingFolder::LeftMissing);
    std::string text;
    if (path.IsEmpty() || ReadWholeFile(path, text) != WholeFileRead::Read) return 0;
    StOverviewSettings values;
    values.endMonth = endMonth;
    values.taxIncluded = taxIncluded;
    AssignList dummy;
    // With no assignment list, ParseSettings fills the throwaway list, which is freed on the next
    // line so no records leak.
    const SettingsRead read = ParseSettings(text, values, assignments != nullptr ? *assignments : dummy);
    FreeAssignments(dummy);
    if (read == SettingsRead::None) return 0;
    endMonth = values.endMonth;
    taxIncluded = values.taxIncluded;
    std::strncpy(loadedPath, values.path.c_str(), sizeof loadedPath - 1);
    // A path already entered is not overwritten by the file's.
    if (outputPath.IsEmpty()) outputPath = loadedPath;
    return read == SettingsRead::Whole ? 1 : 0;
}

// Returns 1 only when the whole file was replaced. While pathIsFixed is set, the loaded path is
// written back rather than the edited one.
int ClConditionEntrySheet::SaveEnv()
{
    const CString path = SettingsFilePath(given.key, newFormat != 0);
    if (path.IsEmpty()) return 0;
    StOverviewSettings values;
    values.endMonth = endMonth;
    values.taxIncluded = taxIncluded;
    values.path = pathIsFixed != 0 ? std::string(loadedPath) : std::string(outputPath);
    // With no assignment list the file is still written, with an empty assignment part.
    static const AssignList kNone;
    return ReplaceWholeFile(path, SettingsText(values, assignments != nullptr ? *assignments : kNone)) ? 1
                                                                                                       : 0;
}

// Returns 0 when there is no item list, the file cannot be read or ParseItemFile rejects it.
int ClConditionEntrySheet::LoadGaiKmk()
{
    std::string text;
    if (items == nullptr || ReadWholeFile(ItemFileName(newFormat), text) != WholeFileRead::Read) return 0;
    return ParseItemFile(text, newFormat, *items) ? 1 : 0;
}

int ClConditionEntrySheet::LoadDefKmk()
{
    std::string text;
    if (ReadWholeFile(DefaultFileName(newFormat), text) != WholeFileRead::Read) return 0;
    // One walk of the account set, at the first code the file names, answers
    // every code (a search per code would read the set once per default) and
    // gives the tooltips their main accounts. A walk that failed leaves the
    // codes without accounts and is kept as the sheet's failed read.
    std::optional<std::unordered_map<int64_t, std::string>> codeTexts;
    // The map is built on the first call only. A code is searched after SearchedCode converts it,
    // and a code not in the map gives an empty string.
    auto lookup = [this, &codeTexts](int32_t code) {
        if (!codeTexts) {
            StAccountIndex index = ReadAccountIndex();
            NoteRead(index.result);
            codeTexts = std::move(index.codeTexts);
            // Main accounts are taken only from a good read, and only when none are cached, so an
            // earlier non-empty cache is kept.
            if (index.result == ledgerheart::kOk && (!mainAccounts_ || mainAccounts_->empty()))
                mainAccounts_ = std::move(index.mainAccounts);
        }
        const auto found = codeTexts->find(SearchedCode(code));
        return found != codeTexts->end() ? found->second : std::string();
    };
    // On a failed parse defaultsRead_ keeps its earlier value.
    if (!ParseDefaultFile(text, lookup, defaults)) return 0;
    defaultsRead_ = true;
    return 1;
}

// The current assignments are freed first. If an allocation fails, the list holds only the copies
// made so far and 0 is returned. The defaults keep their own records, and each copy is owned by
// assignments.
int ClConditionEntrySheet::CopyDefaultAssignments()
{
    if (assignments == nullptr) return 0;
    FreeAssignments(*assignments);
    for (const StGAIKMKASSIGN* assignment : defaults) {
        auto* copy = new (std::nothrow) StGAIKMKASSIGN(*assignment);
        if (copy == nullptr) return 0;
        assignments->push_back(copy);
    }
    return 1;
}

void ClConditionEntrySheet::SetItemCaptions()
{
    SetCaptions(false);
}

// SetCaptions runs first and the layout changes follow. Caption 1024 moves to the bracket's left
// edge at the height of button 1048. The shift is the template distance from 1060 to 1049, 5 to 35
// or 30 dialog units, and every control in kMovedDown moves by it. Each call adds the shift again.
void ClConditionEntrySheet::SetItemCaptionsUG30()
{
    SetCaptions(true);
    CWnd& page = MainPage();
    for (int id : {1025, 1034})
        if (CWnd* caption = page.GetDlgItem(id)) {
            caption->EnableWindow(TRUE);
            caption->ShowWindow(SW_SHOW);
        }
    if (CWnd* button = page.GetDlgItem(1047)) {
        button->ShowWindow(SW_HIDE);
        button->EnableWindow(FALSE);
    }
    const CRect bracket = ClientRectOf(page, 1045);
    MoveTo(page, 1024, bracket.left, ClientRectOf(page, 1048).top);
    const int down = ClientRectOf(page, 1049).top - ClientRectOf(page, 1060).top;
    for (int id : kMovedDown) {
        const CRect rect = ClientRectOf(page, id);
        MoveTo(page, id, rect.left, rect.top + down);
    }
}

// Each item is matched against every place, so one item can fill a control on both pages. A
// caption of "-" clears the text and disables a button, while a static caption only loses its
// text. The cost label and the net assets caption are rewritten on each call.
void ClConditionEntrySheet::SetCaptions(bool newFormatTable)
{
    CWnd& mainPage = MainPage();
    CWnd& monthlyPage = MonthlyPage();
    mainPage.SetDlgItemText(IDC_COST_LABEL, "売上原価のうち");
    const std::span<const StCaptionPlace> places = newFormatTable
                                                       ? std::span<const StCaptionPlace>(kNewPlaces)
                                                       : std::span<const StCaptionPlace>(kOldPlaces);
    if (items != nullptr)
        for (const StGAIKMKITEM* item : *items) {
            const bool none = std::strcmp(item->caption, "-") == 0;
            for (const StCaptionPlace& place : places) {
                if (place.item != item->number) continue;
                CWnd& page = place.monthlyPage ? monthlyPage : mainPage;
                CWnd* control = page.GetDlgItem(place.control);
                if (control == nullptr) continue;
                control->SetWindowText(none ? "" : item->caption);
                if (place.kind == ControlKind::Button) control->EnableWindow(none ? FALSE : TRUE);
            }
        }
    mainPage.SetDlgItemText(IDC_NET_ASSETS_CAPTION,
                            netAssetsCaption != 0 ? "純資産の部合計" : "資本の部合計");
}

// An empty cache counts as not loaded, so a good read that found no accounts is read again on the
// next call.
const std::unordered_map<std::string, StKAMOKUINFO>& ClConditionEntrySheet::MainAccounts() const
{
    if (mainAccounts_ && !mainAccounts_->empty()) return *mainAccounts_;
    // Once a read of the books failed the run writes nothing: the tooltips
    // show no accounts rather than wait on the books again for each button.
    if (readFailure != ledgerheart::kOk) {
        mainAccounts_.emplace();
        return *mainAccounts_;
    }
    StAccountIndex index = ReadAccountIndex();
    NoteRead(index.result);
    mainAccounts_ = std::move(index.mainAccounts);
    return *mainAccounts_;
}

// The names of the item's assigned accounts are joined with " / ", giving "A / B" for two names.
// Assignments whose account is missing or has a code of 0 or less are skipped. Each name is copied
// only up to its array size, so a name that fills the array still works. The first name that would
// reach kToolTipBytes ends the list, and later names are not tried.
CString ClConditionEntrySheet::GetAssignedAccountText(int16_t item) const
{
    std::string text;
    if (assignments != nullptr) {
        const auto& accounts = MainAccounts();
        for (const StGAIKMKASSIGN* assignment : *assignments) {
            if (assignment->number != item) continue;
            const auto found = accounts.find(assignment->codeText);
            if (found == accounts.end() || found->second.code <= 0) continue;
            const StKAMOKUINFO& account = found->second;
            std::string name = text.empty() ? std::string() : std::string(" / ");
            name.append(account.name, strnlen(account.name, sizeof account.name));
            // The names that fit the tooltip's buffer; the rest are left out.
            if (text.size() + name.size() >= kToolTipBytes) break;
            text += name;
        }
    }
    return text.empty() ? CString("集約されている科目はありません。") : CString(text.c_str());
}

}  // namespace statements::overview
