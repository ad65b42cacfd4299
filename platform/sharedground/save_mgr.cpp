// The saved settings of the current user in the management database.
#include <sharedground/save_mgr.h>

#include <cstring>
#include <string>

#include <ledgerheart/result_codes.h>
#include <ledgerheart/store_access.h>
#include <win32/call_record.h>

using namespace ledgerheart;

namespace {

bool IsKey(const char* key)
{
    // A 64-byte key passes and a 65-byte key fails.
    return key && *key && std::strlen(key) <= 64;
}

}  // namespace

ClSaveMgr* ClSaveMgr::Inst()
{
    static ClSaveMgr manager;
    return &manager;
}

void ClSaveMgr::Release()
{
    layer::RecordCall("ClSaveMgr::Release");
}

int32_t ClSaveMgr::GetSaveData(int32_t fileType, const char* key, void* data, int32_t size, int32_t* sizeOut)
{
    // Arguments are checked before the user or the store is touched.
    if (!IsKey(key) || !data || size < 0) return kBadArgument;
    auto user = layer::CurrentLedgerUser();
    if (!user) return kNotReady;
    std::string saved;
    int32_t result = layer::ReadSavedSetting(*user, fileType, key, saved);
    // Store results such as 5000 for nothing saved are passed through, and sizeOut is left
    // untouched.
    if (result != kOk) return result;
    // sizeOut is set before the size check. For a 12-byte record asked for with size 8, sizeOut
    // gets 12, the answer is kBadArgument, and the buffer is untouched.
    if (sizeOut) *sizeOut = static_cast<int32_t>(saved.size());
    if (saved.size() != static_cast<size_t>(size)) return kBadArgument;
    std::memcpy(data, saved.data(), saved.size());
    return kOk;
}

int32_t ClSaveMgr::SetSaveData(int32_t fileType, const char* key, const void* data, int32_t size)
{
    // Null data passes only with size 0, which writes an empty record.
    if (!IsKey(key) || (!data && size > 0) || size < 0) return kBadArgument;
    auto user = layer::CurrentLedgerUser();
    if (!user) return kNotReady;
    return layer::WriteSavedSetting(
        *user, fileType, key, std::string_view(static_cast<const char*>(data), static_cast<size_t>(size)));
}
