// Reading Support.inf and finding its service-pack part.
#include "service_pack_text.h"

#include <cstring>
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

std::string ReadSupportInfo()
{
    std::string file = layer::FormatToString("%sSupport.inf", ClFileMgr::GetAppFolderPath(4)).value_or("");
    HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, HANDLE());
    if (handle == INVALID_HANDLE_VALUE) return "";
    std::vector<char> buffer(kSupportInfoLimit + 1, '\0');
    DWORD read = 0;
    ReadFile(handle, buffer.data(), kSupportInfoLimit, &read, nullptr);
    CloseHandle(handle);
    return buffer.data();
}

std::string ServicePackText(const std::string& supportInfo)
{
    const char* text = supportInfo.c_str();
    const char* mark = _mbsstr(text, kServicePackMark);
    const char* serial = _mbsstr(text, kSerialMark);
    if (!mark || !serial) return "";
    // Cutting at a serial mark before the service-pack mark leaves nothing.
    const char* from = mark + std::strlen(kServicePackMark);
    if (serial < from) return "";
    return "サービスパック " + std::string(from, serial);
}

void ReadServicePackText(char* text, size_t size)
{
    _snprintf_s(text, size, _TRUNCATE, "%s", ServicePackText(ReadSupportInfo()).c_str());
}
