// CSpInfRead: reads the product name and version from the support file
// SUPPORT.INF that the accounting product keeps beside its programs; the
// SYSTEM section of every import file carries them.
//
// Representation: the first 30000 bytes of the file in one global memory
// block, filled with 0xFF first; CR LF pairs and 0x1A become NUL, so a value
// runs from its key to the end of its line. The values of the two multi-line
// keys keep their inner CR LF and end before the next key. A value on the
// file's last line ends with the file's content.
// Errors: no file, or a key that is absent, gives an empty value; no memory
// shows "ﾒﾓﾘが不足しています。" and gives empty values.
#pragma once

#include <win32/types.h>

class CSpInfRead {
public:
    CSpInfRead();
    virtual ~CSpInfRead();
    CSpInfRead(const CSpInfRead&) = delete;
    CSpInfRead& operator=(const CSpInfRead&) = delete;

    // 1 when the text is held (read now or before), 0 on failure. A file
    // that does not open is not tried again by this object.
    int Load();
    // Texts behind "[=製品名=]" and "[=製品ﾊﾞｰｼﾞｮﾝ=]", valid as long as the
    // object; "" when the file or the key is missing.
    const char* GetProductName();
    const char* GetProductVersion();

    static constexpr size_t kTextSize = 30000;

private:
    const char* Get(const char* key);
    void Normalise(size_t contentLength);

    HGLOBAL block_ = nullptr;
    char* text_ = nullptr;
    char folder_[261] = {};
};
