// Text forms of data ids.
#include <ledgerheart/result_codes.h>
#include <ledgerheart/uty_db_hpr.h>

#include <memory>

using namespace ledgerheart;

namespace {

// A single instance shared by Inst and Release: the first Inst creates it, Release destroys it,
// and the next Inst creates a new one.
std::unique_ptr<ClUtyDBHpr>& Instance()
{
    static std::unique_ptr<ClUtyDBHpr> instance;
    return instance;
}

// Writes "0x" and then two digits for each of the 16 bytes, high nibble first, plus a terminator,
// so text needs 35 chars. A byte 0xA3 becomes "a3" or "A3", depending on digits.
int32_t HexText(const void* dataId, char* text, const char* digits)
{
    if (dataId == nullptr || text == nullptr) return kBadArgument;
    auto bytes = static_cast<const uint8_t*>(dataId);
    text[0] = '0';
    text[1] = 'x';
    for (int i = 0; i < 16; ++i) {
        text[2 + 2 * i] = digits[bytes[i] >> 4];
        text[3 + 2 * i] = digits[bytes[i] & 15];
    }
    text[34] = 0;
    return kOk;
}

}  // namespace

ClUtyDBHpr* ClUtyDBHpr::Inst()
{
    if (!Instance()) Instance().reset(new ClUtyDBHpr);
    return Instance().get();
}

void ClUtyDBHpr::Release()
{
    Instance().reset();
}

int32_t ClUtyDBHpr::MakeIDStr(const void* dataId, char* text)
{
    return HexText(dataId, text, "0123456789abcdef");
}

int32_t ClUtyDBHpr::MakeIDUpperStr(const void* dataId, char* text)
{
    return HexText(dataId, text, "0123456789ABCDEF");
}
