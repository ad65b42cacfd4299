// Reading the service pack out of Support.inf.
#include "service_pack_text.h"

#include <cstring>
#include <string>
#include <vector>

#include <folderwarden/file_mgr.h>
#include <win32/file.h>
#include <win32/format.h>
#include <win32/mbcs.h>

namespace {

constexpr DWORD kSupportInfoLimit = 65535;
constexpr const char* kServicePackMark = "ｻｰﾋﾞｽﾊﾟｯｸ";
constexpr const char* kSerialMark = "[=製品ｼﾘｱﾙNo=]";

}  // namespace

void ReadServicePackText(char* text, size_t size)
{
    // Cleared first so every early return leaves an empty text.
    text[0] = '\0';
    std::string file = layer::FormatToString("%sSupport.inf", ClFileMgr::GetAppFolderPath(4)).value_or("");
    HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, HANDLE());
    if (handle == INVALID_HANDLE_VALUE) return;
    // One byte beyond the read limit and zero-filled, so the data ends in NUL for _mbsstr even
    // when the file fills all 65535 bytes; a failed read leaves only zeros and so no markers.
    std::vector<char> buffer(kSupportInfoLimit + 1, '\0');
    DWORD read = 0;
    ReadFile(handle, buffer.data(), kSupportInfoLimit, &read, nullptr);
    CloseHandle(handle);
    // The markers are found where a character starts, never inside a
    // double-byte one.
    const char* mark = _mbsstr(buffer.data(), kServicePackMark);
    const char* serial = _mbsstr(buffer.data(), kSerialMark);
    if (!mark || !serial) return;
    const char* from = mark + std::strlen(kServicePackMark);
    // A serial marker ahead of the end of the service pack marker gives no text.
    if (serial < from) return;
    std::string servicePack = "サービスパック " + std::string(from, serial);
    // _TRUNCATE cuts the result to size-1 bytes and still ends it with NUL.
    _snprintf_s(text, size, _TRUNCATE, "%s", servicePack.c_str());
}
