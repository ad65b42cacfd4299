// The overview's sheet and account selection, drawn from inside their own
// modal runs: each posts itself a message once it is shown, and the handler
// takes the pictures and closes the window, so no script and no timer is
// involved.
#include "overview_sheet.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <mfc/afx.h>
#include <ui/scripted_host.h>

#include "exports/statements/overview/collect_dlg.h"
#include "exports/statements/overview/condition_entry_sheet.h"
#include "exports/statements/overview/item_files.h"
#include "exports/statements/overview/resource.h"

namespace pictures {
namespace {

namespace so = statements::overview;

constexpr UINT kDraw = WM_APP + 0x5C;
constexpr int16_t kFirstMainItem = 2;

struct Pictures {
    ui::qt::QtHost& host;
    PictureOutput& output;

    void Take(HWND window, unsigned templateId)
    {
        output.Take(host, window, "statementoverview-" + std::to_string(templateId) + ".png");
    }
};

// The accounts the selection shows for 売上(収入)高's first item, as the
// demo books hold them; the program fills the list from the books, which
// the picture tool has none of.
struct SampleAccount {
    const char* code;
    const char* name;
    bool checked;
};
constexpr SampleAccount kSampleAccounts[] = {
    {"4010", "会費収入", false},
    {"4020", "事業収益", true},
    {"4030", "寄付金収入", false},
    {"4110", "賃貸料", true},
};

class PictureCollectDlg : public so::ClCollectDlg {
public:
    explicit PictureCollectDlg(Pictures& pictures) : pictures_(pictures) {}

    BOOL OnInitDialog() override
    {
        const BOOL result = ClCollectDlg::OnInitDialog();
        PostMessageA(m_hWnd, kDraw, 0, 0);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kDraw) return ClCollectDlg::WindowProc(message, wParam, lParam);
        if (auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(1030));
            list != nullptr && list->GetItemCount() == 0)
            for (const SampleAccount& account : kSampleAccounts) {
                const int row = list->InsertItem(list->GetItemCount(), account.code);
                list->SetItemText(row, 1, account.name);
                list->SetCheck(row, account.checked ? TRUE : FALSE);
            }
        pictures_.Take(m_hWnd, so::IDD_COLLECT);
        EndDialog(1033);
        return 0;
    }

private:
    Pictures& pictures_;
};

class PictureSheet : public so::ClConditionEntrySheet {
public:
    explicit PictureSheet(Pictures& pictures)
        : ClConditionEntrySheet("事業概況書 - 集計条件", nullptr, 0, 1), pictures_(pictures)
    {
    }

    BOOL OnInitDialog() override
    {
        const BOOL result = ClConditionEntrySheet::OnInitDialog();
        // As a run started alone shows it: the path the user chose, open to change.
        pathIsFixed = 0;
        outputPath = "D:\\gaikyo.xml";
        page1.ShowConditions(pathIsFixed);
        PostMessageA(m_hWnd, kDraw, 0, 0);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kDraw) return ClConditionEntrySheet::WindowProc(message, wParam, lParam);
        const unsigned pages[] = {so::IDD_PAGE_CONDITIONS, so::IDD_PAGE_MAIN_ITEMS,
                                  so::IDD_PAGE_MONTHLY_ITEMS};
        for (int index = 0; index < 3; ++index) {
            SetActivePage(index);
            pictures_.Take(m_hWnd, pages[index]);
        }
        DrawSelection();
        EndDialog(so::IDC_SHEET_CANCEL);
        return 0;
    }

private:
    // The selection as the main page's first item button opens it.
    void DrawSelection()
    {
        if (items == nullptr) return;
        for (const so::StGAIKMKITEM* item : *items) {
            if (item->number != kFirstMainItem) continue;
            PictureCollectDlg dialog(pictures_);
            dialog.itemNumber = item->number;
            dialog.heading = item->caption;
            std::memcpy(dialog.natures.data(), item->natures, sizeof item->natures);
            dialog.assignments = assignments;
            dialog.defaults = &defaults;
            dialog.DoModal();
            return;
        }
    }

    Pictures& pictures_;
};

// The shipped new-format item file beside this program.
bool ReadItems(so::ItemList& items)
{
    std::error_code error;
    auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    std::ifstream in(folder / so::ItemFileName(1), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.good() || in.eof() ? so::ParseItemFile(text, 1, items) : false;
}

}  // namespace

void DrawOverviewSheet(PictureOutput& output)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    layer::ResourceRegistration resources(so::StringTable(), so::DialogTable());
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    Pictures pictures{*host, output};
    so::ItemList items;
    so::AssignList assignments;
    if (!ReadItems(items)) {
        output.Fail("cannot draw the overview's sheet: no item file beside the program");
        return;
    }
    {
        PictureSheet sheet(pictures);
        sheet.page1.companyText = " 特定非営利活動法人 みどりの森";
        sheet.page1.periodText = " 2024/04/01～2025/03/31";
        sheet.given.periodStart = 20240401;
        sheet.given.periodEnd = 20250331;
        sheet.netAssetsCaption = 1;
        sheet.items = &items;
        sheet.assignments = &assignments;
        sheet.DoModal();
    }
    so::FreeAssignments(assignments);
    so::FreeItems(items);
}

}  // namespace pictures
