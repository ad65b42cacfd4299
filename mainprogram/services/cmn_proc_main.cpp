// The main program's members of the shared data helper: the depreciation
// option check and the one-time mark of auxiliary item 7.
#include <datahelpers/cmn_proc_hpr.h>

#include <memory>
#include <new>

#include <ledgerheart/asset_rule.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/tax_records.h>
#include <noticedesk/msg_mgr.h>
#include <services/data_aux.h>
#include <sharedground/data_mgr.h>
#include <sharedground/link_mgr.h>

namespace {

constexpr char kSource[] = "CmnProcHpr";
constexpr uint8_t kOptionRecordConsulted = 1;
constexpr int32_t kFirstDayOfTheNotice = 20150401;
constexpr int16_t kPastResults = 99;

// Records the code under kSource with the caller's line as the last error and answers -1, so each
// failure path is a single return.
int32_t Failed(int32_t code, int32_t line)
{
    ClMsgMgr::SetLastError(code, kSource, line);
    return -1;
}

}  // namespace

// Answers 0 without a record or for dataNo -1, and 1 when the setting is not
// kOptionRecordConsulted. Otherwise it reads the option info and answers 0 when any option bit is
// set and 2 when none is. On failure it answers -1 with the error recorded.
int32_t ClCmnProcHpr::CheckDepreciationOption(const StDATAINFO* info)
{
    if (info == nullptr || info->dataNo == -1) return 0;
    if (info->depreciationSetting != kOptionRecordConsulted) return 1;
    ClSetMgr* setMgr = ClDataMgr::Inst(nullptr)->GetSetMgr();
    // The nothrow new turns an allocation failure into a null pointer, which becomes -1001 instead
    // of an exception. The unique_ptr releases the rule on every return.
    std::unique_ptr<ClRuleGenkashokyaku> rule(new (std::nothrow) ClRuleGenkashokyaku());
    if (!rule) return Failed(-1001, __LINE__);
    // The set manager, data ID and option link are all attached before GetGenkaOptInfo is called.
    rule->AttachSetMgr(setMgr);
    rule->SetCurDataID(info->dataId);
    rule->AttachOptLink(ClLinkMgr::Inst()->GetOptLink());
    StSHISANOPTINFO options{};
    int32_t result = rule->GetGenkaOptInfo(&options);
    if (result != 0) return Failed(result, __LINE__);
    // A success overwrites the last error with 0, so an earlier failure's code does not remain.
    ClMsgMgr::SetLastError(0, kSource, __LINE__);
    return options.options != 0 ? 0 : 2;
}

int32_t ClCmnProcHpr::MarkDataFlag7(StDATAINFO* info)
{
    if (info == nullptr || info->dataNo == -1) return 0;
    ClUtyDataAux aux;
    // A record whose item 7 is already non-zero, or whose fiscal first day is earlier than
    // kFirstDayOfTheNotice, answers 0 untouched, so the mark and save happen once.
    if (aux.GetDataFlag7(info) != 0 || info->fiscalFirstDay < kFirstDayOfTheNotice) return 0;
    // The flag is set in the record before EditDat and Save write it out.
    aux.SetDataFlag7(info, 1);
    auto* dataSets = dynamic_cast<ClSetData*>(ClDataMgr::Inst(nullptr)->GetSetObject(kSetKindDataSets, 1));
    if (dataSets == nullptr) return Failed(-1001, __LINE__);
    if (int32_t result = dataSets->EditDat(info); result != 0) return Failed(result, __LINE__);
    if (int32_t result = dataSets->Save(); result != 0) return Failed(result, __LINE__);
    // An introMonth of kPastResults ends after the save with 0, and the tax settings are not read.
    if (info->introMonth == kPastResults) return 0;
    auto* taxSettings = dynamic_cast<ClSetShohizei*>(GetSetMgr()->GetSetObject(kSetKindTaxSettings, 1));
    if (taxSettings == nullptr) return Failed(-1001, __LINE__);
    StSHOHIZEIINFO settings{};
    int32_t result = taxSettings->Get(&settings);
    // A non-zero answer from CheckFatalErrorWithMsg, shown against the owner window, ends with -1.
    if (ClMsgMgr::CheckFatalErrorWithMsg(result, 0, 1, OwnerWindow()) != 0) return Failed(result, __LINE__);
    ClMsgMgr::SetLastError(0, kSource, __LINE__);
    // The answer is 1 only when both hold. For example, KazeiKubun 1 with ShuJigyoBunrui 4 gives
    // 1, while 1 with 3 gives 0.
    bool simplified = settings.KazeiKubun == 1;
    bool changedCategory = settings.ShuJigyoBunrui == 4 || settings.ShuJigyoBunrui == 5;
    return simplified && changedCategory ? 1 : 0;
}
