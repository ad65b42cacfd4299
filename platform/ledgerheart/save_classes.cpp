// Attachment of a save object to a data set, the saved statement texts and
// the saved consumption-tax return.
#include <ledgerheart/save_classes.h>
#include <ledgerheart/store/saved_blob_table.h>
#include <ledgerheart/tax_records.h>
#include <win32/memory.h>

#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

// Save objects keep a 16-byte data id and read the saved blobs of one kind from that data set's
// store, and their getters copy those blobs out to callers. AttachSetMgr, AttachOptLink and
// RefreshCache accept their arguments and do nothing. LoadSaved is the shared path: it clears the
// map, checks that the data set is attached, and then maps each row's sub number to its bytes.
ClSaveBase::ClSaveBase() = default;
ClSaveBase::~ClSaveBase() = default;

int32_t ClSaveBase::AttachSetMgr(ClSetMgr*)
{
    return kOk;
}

int32_t ClSaveBase::SetCurDataID(const void* dataId)
{
    if (dataId == nullptr) return kBadArgument;
    // Exactly 16 bytes are copied, so the caller's id must be at least that long.
    dataId_.assign(static_cast<const char*>(dataId), 16);
    return kOk;
}

int32_t ClSaveBase::AttachOptLink(ClOptLink*)
{
    return kOk;
}

int32_t ClSaveBase::RefreshCache()
{
    return kOk;
}

int32_t ClSaveBase::LoadSaved(std::string_view kind, std::map<int64_t, std::string>* values) const
{
    // Cleared before any check, so a failure leaves an empty map.
    values->clear();
    if (int32_t result = AttachedDataSet(dataId_); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId_);
        for (auto& row : layer::store::Select(*store, layer::store::SavedBlobTable(), "WHERE kind = ?", kind))
            (*values)[row.sub] = std::move(row.data);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClSaveKessansho::GetDataType02(int16_t kind, char** text, int32_t* length)
{
    if (text == nullptr || length == nullptr) return kBadArgument;
    *text = nullptr;
    *length = 0;
    std::map<int64_t, std::string> saved;
    if (int32_t result = LoadSaved("kessansho", &saved); result != kOk) return result;
    // Only kinds 0, 100 and 1000 are looked up; any other kind gives kEndOfData.
    auto found = kind == 0 || kind == 100 || kind == 1000 ? saved.find(kind) : saved.end();
    if (found == saved.end()) return kEndOfData;
    const std::string& stored = found->second;
    // One extra byte holds the terminating zero, which length excludes. The caller frees the copy
    // with CoTaskMemFree.
    auto copy = static_cast<char*>(CoTaskMemAlloc(stored.size() + 1));
    if (copy == nullptr) return kNotCreated;
    std::memcpy(copy, stored.data(), stored.size());
    copy[stored.size()] = 0;
    *text = copy;
    *length = static_cast<int32_t>(stored.size());
    return kOk;
}

int32_t ClSaveTaxShiryo::GetTaxSaveInfo(void* buffer)
{
    if (buffer == nullptr) return kBadArgument;
    // Zeroed before loading, so a failure or a missing entry leaves zeros. Saved bytes past
    // kSaveTaxInfoSize are dropped.
    std::memset(buffer, 0, kSaveTaxInfoSize);
    std::map<int64_t, std::string> saved;
    if (int32_t result = LoadSaved("taxsave", &saved); result != kOk) return result;
    auto found = saved.find(0);
    if (found != saved.end())
        std::memcpy(buffer, found->second.data(), std::min(found->second.size(), kSaveTaxInfoSize));
    return kOk;
}
