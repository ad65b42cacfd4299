// Attachment of a rule to a data set.
#include <ledgerheart/rule_classes.h>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

// AttachSetMgr and AttachOptLink ignore their argument and always report kOk.
ClRuleBase::ClRuleBase() = default;
ClRuleBase::~ClRuleBase() = default;

int32_t ClRuleBase::AttachSetMgr(ClSetMgr*)
{
    return kOk;
}

int32_t ClRuleBase::SetCurDataID(const void* dataId)
{
    if (dataId == nullptr) return kBadArgument;
    // Exactly 16 bytes are copied from dataId, with no terminator looked for, so the caller must
    // pass at least 16 readable bytes; a null pointer gives kBadArgument and keeps the old id.
    dataId_.assign(static_cast<const char*>(dataId), 16);
    return kOk;
}

int32_t ClRuleBase::AttachOptLink(ClOptLink*)
{
    return kOk;
}

int32_t ClRuleBase::CheckDataId() const
{
    // Checks the id stored by SetCurDataID against the attached data sets.
    return AttachedDataSet(dataId_);
}
