// The income-category kinds the conditions dialog offers by the data set's
// business form, and the dialog cut to the first three kinds.
#include "condition_entry.h"
#include "resource.h"

namespace incometax::asset {

StKindRadioPlan KindRadioPlan(uint8_t businessForm)
{
    StKindRadioPlan plan{};
    auto enable = [&plan](std::initializer_list<int16_t> kinds) {
        for (int16_t kind : kinds) plan.enabled[kind - 1] = true;
    };
    plan.first = 1;
    switch (businessForm) {
        case 1:
            enable({1});
            break;
        case 2:
            enable({2});
            plan.first = 2;
            break;
        case 3:
            enable({1, 2, 3});
            break;
        case 4:
            enable({1, 4, 5});
            break;
        case 5:
            enable({2, 4, 6});
            plan.first = 2;
            break;
        default:
            enable({1, 2, 3, 4, 5, 6, 7});
            break;
    }
    // Only the forms with farm income show the farm kinds.
    plan.reduced = businessForm < 4 || businessForm > 6;
    return plan;
}

int16_t StartingKind(uint8_t businessForm, int16_t rememberedKind)
{
    StKindRadioPlan plan = KindRadioPlan(businessForm);
    // A remembered kind whose radio is disabled or hidden would export a
    // kind the user cannot see: the form's first kind stands then.
    return plan.Offers(rememberedKind) ? rememberedKind : plan.first;
}

void ClConditionEntry::SetKindRadios(const StDATAINFO& dataSet, int16_t rememberedKind)
{
    StKindRadioPlan plan = KindRadioPlan(dataSet.businessForm);
    int16_t selected = StartingKind(dataSet.businessForm, rememberedKind);
    for (int16_t kind = 1; kind <= 7; ++kind) {
        CWnd* radio = GetDlgItem(kKindRadios[kind - 1]);
        if (radio != nullptr) radio->EnableWindow(plan.enabled[kind - 1] ? TRUE : FALSE);
        CheckDlgButton(kKindRadios[kind - 1], kind == selected ? 1 : 0);
    }
}

void ClConditionEntry::ReduceKinds()
{
    for (int id : {IDC_KIND_FARM, IDC_KIND_GENERAL_FARM, IDC_KIND_REAL_ESTATE_FARM, IDC_KIND_ALL}) {
        if (CWnd* radio = GetDlgItem(id)) {
            radio->ShowWindow(SW_HIDE);
            radio->EnableWindow(FALSE);
        }
    }
    // A control's rectangle in the dialog's client coordinates.
    auto placeOf = [this](CWnd* control) {
        CRect rect;
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    };
    auto moveUp = [&](int id, int by) {
        if (CWnd* control = GetDlgItem(id)) {
            CRect rect = placeOf(control);
            control->MoveWindow(rect.left, rect.top - by, rect.Width(), rect.Height());
        }
    };
    CRect group = placeOf(&kindGroup_);
    int half = group.Height() / 2;
    kindGroup_.MoveWindow(group.left, group.top, group.Width(), group.Height() - half);
    moveUp(IDC_KIND_GENERAL_REAL_ESTATE, half / 4);
    SetDlgItemText(IDC_KIND_GENERAL_REAL_ESTATE, "一般用／不動産用ともに出力(&3)");
    for (int id : {IDC_OUTPUT_LABEL, IDC_OUTPUT, IDC_BROWSE, IDOK, IDCANCEL}) moveUp(id, half);
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width(), window.Height() - half);
}

}  // namespace incometax::asset
