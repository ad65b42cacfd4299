// The resource tables of every deliverable. A new component adds a row (and
// its library in CMakeLists.txt); its templates then get the layout checks
// and pictures.
#include "deliverable_dialogs.h"

#include "exports/consumptiontax/resource.h"
#include "exports/corptax/resource.h"
#include "exports/fixedasset/resource.h"
#include "exports/incometax/asset/resource.h"
#include "exports/incometax/statement/resource.h"
#include "exports/statements/detail/resource.h"
#include "exports/statements/overview/resource.h"
#include "mainprogram/resource_tables.h"

namespace pictures {
namespace {

// Each row is {template, control, text, check, position, high}. Control 0 sets the caption, and
// check 1 ticks a box. A check of -1 leaves the control's check alone, so bar rows only set a
// position within 0..high. For example, 4200 of 10000 fills the bar as far as the 42 in the
// caption.
constexpr Sample kCorpTax[] = {
    {corptax::IDD_CONDITION, corptax::IDC_COMPANY, " 特定非営利活動法人 みどりの森"},
    {corptax::IDD_CONDITION, corptax::IDC_PERIOD, " 2024/04/01～2025/03/31"},
    {corptax::IDD_CONDITION, corptax::IDC_START_MONTH, "4"},
    {corptax::IDD_CONDITION, corptax::IDC_END_MONTH, "3"},
    {corptax::IDD_CONDITION, corptax::IDC_SHAREHOLDERS, nullptr, 1},
    {corptax::IDD_CONDITION, corptax::IDC_LEDGER, nullptr, 1},
    {corptax::IDD_CONDITION, corptax::IDC_OUTPUT, "D:\\kessan.xml"},
    {corptax::IDD_PROGRESS, 0, "集計中 42％"},
    {corptax::IDD_PROGRESS, corptax::IDC_MAIN_BAR, nullptr, -1, 4200, 10000},
    {corptax::IDD_PROGRESS, corptax::IDC_ACTIVITY_BAR, nullptr, -1, 3, 5},
};

namespace asset = incometax::asset;
// The bar stands at 700 of 1000, which matches the 70 in the caption.
constexpr Sample kIncomeTaxAsset[] = {
    {asset::IDD_CONDITION, asset::IDC_COMPANY, "山田 花子"},
    {asset::IDD_CONDITION, asset::IDC_PERIOD, "2024/01/01～2024/12/31"},
    {asset::IDD_CONDITION, asset::IDC_COST, "なし"},
    {asset::IDD_CONDITION, asset::IDC_KIND_GENERAL_FARM, nullptr, 1},
    {asset::IDD_CONDITION, asset::IDC_OUTPUT, "D:\\genka.xml"},
    // The run's last stretch (700 to 1000) begins after the rows are written.
    {asset::IDD_PROGRESS, 0, "集計中 70％"},
    {asset::IDD_PROGRESS, asset::IDC_MAIN_BAR, nullptr, -1, 700, 1000},
    {asset::IDD_PROGRESS, asset::IDC_ACTIVITY_BAR, nullptr, -1, 3, 5},
};

namespace statement = incometax::statement;
// These rows give the same 42 as the corporate rows, but the bar's scale is 1000 rather than
// 10000.
constexpr Sample kIncomeTaxStatement[] = {
    {statement::IDD_CONDITION, statement::IDC_COMPANY, "山田 花子"},
    {statement::IDD_CONDITION, statement::IDC_PERIOD, "2024/01/01～2024/12/31"},
    {statement::IDD_CONDITION, statement::IDC_COST, "なし"},
    {statement::IDD_CONDITION, statement::IDC_BUSINESS, nullptr, 1},
    {statement::IDD_CONDITION, statement::IDC_OUTPUT, "D:\\syotoku.xml"},
    {statement::IDD_PROGRESS, 0, "集計中 42％"},
    {statement::IDD_PROGRESS, statement::IDC_MAIN_BAR, nullptr, -1, 420, 1000},
    {statement::IDD_PROGRESS, statement::IDC_ACTIVITY_BAR, nullptr, -1, 3, 5},
};

// The bar stands at 250 of 1000, which matches the 25 in the caption, and its activity bar runs to
// 10 rather than 5.
constexpr Sample kConsumptionTax[] = {
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_COMPANY, " 特定非営利活動法人 みどりの森"},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_PERIOD, " 2024/04/01～2025/03/31"},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_FILING, " 原則課税"},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_SETTING_LABEL, "課税仕入控除"},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_SETTING, " 一括比例配分方式"},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_ROAD_TOTALS, nullptr, 1},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_START_MONTH, "4"},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_END_MONTH, "3"},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_SALES_ACCUMULATED, nullptr, 1},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_PURCHASE_ACCUMULATED, nullptr, 1},
    {consumptiontax::IDD_CONDITION, consumptiontax::IDC_OUTPUT, "D:\\sy.xml"},
    // The totalling's first stretch ends at 25 % (shown twice).
    {consumptiontax::IDD_PROGRESS, 0, "集計中 25％"},
    {consumptiontax::IDD_PROGRESS, consumptiontax::IDC_MAIN_BAR, nullptr, -1, 250, 1000},
    {consumptiontax::IDD_PROGRESS, consumptiontax::IDC_ACTIVITY_BAR, nullptr, -1, 3, 10},
};

namespace sd = statements::detail;
// Texts are set as they stand, including any leading space.
constexpr Sample kStatementDetail[] = {
    {sd::IDD_CONDITION, sd::IDC_COMPANY, " 特定非営利活動法人 みどりの森"},
    {sd::IDD_CONDITION, sd::IDC_PERIOD, " 2024/04/01～2025/03/31"},
    {sd::IDD_CONDITION, sd::IDC_START_MONTH, "4"},
    {sd::IDD_CONDITION, sd::IDC_END_MONTH, "3"},
    {sd::IDD_CONDITION, sd::IDC_TAX_INCLUDED, nullptr, 1},
    {sd::IDD_CONDITION, sd::IDC_OUTPUT, "D:\\uchiwake.xml"},
    {sd::IDD_PROGRESS, 0, "集計中 42％"},
    {sd::IDD_PROGRESS, sd::IDC_MAIN_BAR, nullptr, -1, 420, 1000},
    {sd::IDD_PROGRESS, sd::IDC_ACTIVITY_BAR, nullptr, -1, 3, 5},
};

namespace so = statements::overview;
// This component's conditions lie on IDD_PAGE_CONDITIONS, so its rows name that template. A row
// whose template id matches no template is never applied, because ForEachDialog picks rows by
// template id.
constexpr Sample kStatementOverview[] = {
    {so::IDD_PAGE_CONDITIONS, so::IDC_COMPANY, " 特定非営利活動法人 みどりの森"},
    {so::IDD_PAGE_CONDITIONS, so::IDC_PERIOD, " 2024/04/01～2025/03/31"},
    {so::IDD_PAGE_CONDITIONS, so::IDC_START_MONTH, "4"},
    {so::IDD_PAGE_CONDITIONS, so::IDC_END_MONTH, "3"},
    {so::IDD_PAGE_CONDITIONS, so::IDC_OUTPUT, "D:\\gaikyo.xml"},
    {so::IDD_PROGRESS, 0, "集計中 42％"},
    {so::IDD_PROGRESS, so::IDC_MAIN_BAR, nullptr, -1, 420, 1000},
    {so::IDD_PROGRESS, so::IDC_ACTIVITY_BAR, nullptr, -1, 3, 5},
};

// There are rows only for the conditions template, so any other template of this component is
// drawn with empty fields.
constexpr Sample kFixedAsset[] = {
    {fixedasset::IDD_CONDITION, fixedasset::IDC_COMPANY, " 特定非営利活動法人 みどりの森"},
    {fixedasset::IDD_CONDITION, fixedasset::IDC_PERIOD, " 2024/04/01～2025/03/31"},
    {fixedasset::IDD_CONDITION, fixedasset::IDC_OUTPUT, "D:\\out\\assets.csv"},
};

}  // namespace

// The table is a function-local static, built once on the first call. Every caller then shares the
// same vector.
const std::vector<DeliverableDialogs>& AllDeliverables()
{
    // Each array becomes a span that keeps its length. The first row names two programs, which
    // share one table. The main program's row has no samples and is marked not drawn from
    // templates.
    static const std::vector<DeliverableDialogs> all = {
        {"corptax", "corptaxbridge grouptaxbridge", &corptax::StringTable, &corptax::DialogTable, kCorpTax},
        {"incometaxasset", "incometaxassetbridge", &asset::StringTable, &asset::DialogTable, kIncomeTaxAsset},
        {"incometax", "incometaxbridge", &statement::StringTable, &statement::DialogTable,
         kIncomeTaxStatement},
        {"consumptiontax", "consumptiontaxbridge", &consumptiontax::StringTable, &consumptiontax::DialogTable,
         kConsumptionTax},
        {"statementdetail", "statementdetailbridge", &sd::StringTable, &sd::DialogTable, kStatementDetail},
        {"statementoverview", "statementoverviewbridge", &so::StringTable, &so::DialogTable,
         kStatementOverview},
        {"fixedasset", "assetexportbridge", &fixedasset::StringTable, &fixedasset::DialogTable, kFixedAsset},
        {"ledgora", "ledgora", &mainprogram::StringTable, &mainprogram::DialogTable, {}, false},
    };
    // The result is returned by reference, so callers must not hold anything that outlives the
    // program's statics.
    return all;
}

}  // namespace pictures
