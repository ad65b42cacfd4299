// The support-file reader.
#include <linkframework/sp_inf_read.h>

#include <cstring>

#include <mfc/app.h>
#include <mfc/file.h>
#include <win32/global_memory.h>

namespace {

constexpr char kProductName[] = "[=製品名=]";
constexpr char kProductVersion[] = "[=製品ﾊﾞｰｼﾞｮﾝ=]";
constexpr char kInquiry[] = "[=お問い合わせ内容=]";
constexpr char kSteps[] = "[=症状が再現する手順や条件=]";
constexpr char kKeyMarker[] = "[=";

}  // namespace

CSpInfRead::CSpInfRead() = default;

// The block exists only once Load has allocated it, and it stays locked until it is destroyed.
CSpInfRead::~CSpInfRead()
{
    if (block_) {
        GlobalUnlock(block_);
        GlobalFree(block_);
    }
}

// Once the block exists, later calls return 1 without reading again.
int CSpInfRead::Load()
{
    if (block_) return 1;
    // One byte more than the text holds, always NUL, so that no value can
    // run past the block.
    block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, kTextSize + 1);
    text_ = block_ ? static_cast<char*>(GlobalLock(block_)) : nullptr;
    if (text_ == nullptr) {
        if (block_) GlobalFree(block_);
        block_ = nullptr;
        AfxMessageBox("ﾒﾓﾘが不足しています。");
        return 0;
    }
    // The 0xFF fill marks every byte the file did not supply, and Normalise later uses it as an
    // end mark.
    std::memset(text_, 0xFF, kTextSize);
    text_[kTextSize] = '\0';

    // folder_ is used as a prefix to SUPPORT.INF, so it has to end in a separator.
    char path[324] = {};
    if (folder_[0] != '\0') std::strcat(path, folder_);
    std::strcat(path, "SUPPORT.INF");
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return 0;
    UINT read = 0;
    try {
        read = file.Read(text_, kTextSize);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return 0;
    }
    Normalise(read);
    return 1;
}

// Turns each CRLF into two NULs and each 0x1A into one NUL, so every value ends at its line's end.
// The values after the inquiry and steps keys span lines, so there the NUL pairs are turned back
// into CRLF. That stops at the next "[=" marker or at the 0xFF fill.
void CSpInfRead::Normalise(size_t contentLength)
{
    // The value on the last line ends with the file's content, not in the
    // 0xFF fill behind it.
    if (contentLength < kTextSize) text_[contentLength] = '\0';
    for (size_t at = 0; at < kTextSize; ++at) {
        if (text_[at] == '\r' && at + 1 < kTextSize && text_[at + 1] == '\n') {
            text_[at] = '\0';
            text_[at + 1] = '\0';
            ++at;
        } else if (text_[at] == '\x1A') {
            text_[at] = '\0';
        }
    }
    for (const char* key : {kInquiry, kSteps}) {
        size_t keyLength = std::strlen(key);
        for (size_t at = 0; at + keyLength <= kTextSize; ++at) {
            if (std::memcmp(text_ + at, key, keyLength) != 0) continue;
            for (size_t walk = at + keyLength; walk < kTextSize; ++walk) {
                if (text_[walk] == '\0' && walk + 1 < kTextSize && text_[walk + 1] == '\0') {
                    text_[walk] = '\r';
                    text_[walk + 1] = '\n';
                    ++walk;
                } else if (walk + 2 <= kTextSize && std::memcmp(text_ + walk, kKeyMarker, 2) == 0) {
                    // The two bytes before the marker are the line break just turned into CRLF,
                    // and they are made NULs again so the value ends before the next key's line.
                    text_[walk - 2] = '\0';
                    text_[walk - 1] = '\0';
                    break;
                } else if (static_cast<unsigned char>(text_[walk]) == 0xFF) {
                    text_[walk] = '\0';
                    break;
                }
            }
        }
    }
}

// Scans the whole block for the key and returns the text just past it, which runs to the next NUL.
// The pointer lives only as long as the reader. A failed load or an absent key gives "".
const char* CSpInfRead::Get(const char* key)
{
    if (!Load()) return "";
    size_t keyLength = std::strlen(key);
    for (size_t at = 0; at + keyLength <= kTextSize; ++at) {
        if (std::memcmp(text_ + at, key, keyLength) == 0) return text_ + at + keyLength;
    }
    return "";
}

const char* CSpInfRead::GetProductName()
{
    return Get(kProductName);
}

const char* CSpInfRead::GetProductVersion()
{
    return Get(kProductVersion);
}
