// The text of the error records a failed database call left for the
// thread, and ids written as hex text.
#include <services/uty_db_accessor.h>

#include <win32/error_info.h>
#include <win32/nls.h>

namespace {

// A COM string as CP932; a text the code page cannot hold reads as empty
// rather than failing the explanation of another failure.
std::string Cp932OrEmpty(BSTR text)
{
    try {
        return layer::Cp932FromBstr(text);
    } catch (const ComError&) {
        return {};
    }
}

}  // namespace

void GuidToHexText(const void* id, char* out)
{
    static const char digits[] = "0123456789abcdef";
    auto bytes = static_cast<const unsigned char*>(id);
    out[0] = '0';
    out[1] = 'x';
    for (int i = 0; i < 16; ++i) {
        // High nibble first, bytes in memory order: a byte 0xAB writes "ab". The digits fill
        // offsets 2 to 33 and the NUL goes at 34.
        out[2 + 2 * i] = digits[bytes[i] >> 4];
        out[3 + 2 * i] = digits[bytes[i] & 15];
    }
    out[34] = '\0';
}

int GetOLEDBErrorText(CString& text, IUnknown* object, REFIID iid)
{
    // A null object answers 0 and leaves `text` unchanged.
    if (!object) return 0;
    layer::ComPtr<ISupportErrorInfo> support;
    // Every failure below writes a fixed text into `text` and answers 0.
    if (FAILED(object->QueryInterface(IID_ISupportErrorInfo, support.putVoid())) || !support) {
        text =
            "ISupportErrorInfoインターフェイスへのアクセスを取得できません。\n追加のエラー情報は取得できませ"
            "ん。";
        return 0;
    }
    // S_FALSE says the interface leaves no error information: whatever the
    // thread holds then belongs to another call.
    if (support->InterfaceSupportsErrorInfo(iid) != S_OK) {
        text = "追加のエラー情報はありません。";
        return 0;
    }
    layer::ComPtr<IErrorInfo> info;
    // GetErrorInfo takes the thread's error object and clears it, so a second call would find
    // nothing.
    if (GetErrorInfo(0, info.put()) != S_OK || !info) {
        text = "IErrorInfoインターフェイスを取得できません。";
        return 0;
    }
    layer::ComPtr<IErrorRecords> records;
    if (FAILED(info->QueryInterface(IID_IErrorRecords, records.putVoid())) || !records) {
        text = "IErrorRecordsインターフェイスを取得できません。";
        return 0;
    }
    ULONG count = 0;
    if (FAILED(records->GetRecordCount(&count))) {
        text = "エラーレコードの数を取得できません。";
        return 0;
    }
    // Records are appended to `text` as it stands, which is not cleared first, so the caller's
    // earlier text stays in front.
    for (ULONG i = 0; i < count; ++i) {
        int number = static_cast<int>(i) + 1;
        layer::ComPtr<IErrorInfo> record;
        // A record that cannot be read ends the loop: the text becomes what was gathered, followed
        // by a numbered failure line.
        if (FAILED(records->GetErrorInfo(i, GetSystemDefaultLCID(), record.put())) || !record) {
            CString failed;
            failed.Format("%s%d番目のIErrorInfoインターフェイスを取得できません。",
                          static_cast<const char*>(text), number);
            text = failed;
            return 0;
        }
        layer::ComString description, source;
        GUID id{};
        // Failed getters leave empty strings and an all-zero id, which are still written out.
        record->GetDescription(description.put());
        record->GetSource(source.put());
        record->GetGUID(&id);
        char idText[35];
        GuidToHexText(&id, idText);
        CString partA;
        partA.Format("ErrorGUID  : %s\nSource     : %s\nDescription: %s\n", idText,
                     Cp932OrEmpty(source.get()).c_str(), Cp932OrEmpty(description.get()).c_str());
        CString partB;
        layer::ComPtr<IUnknown> custom;
        // The SQL state and native error are added only when the provider supplies an
        // ISQLErrorInfo custom object.
        if (SUCCEEDED(records->GetCustomErrorObject(i, IID_ISQLErrorInfo, custom.put())) && custom) {
            layer::ComPtr<ISQLErrorInfo> sql;
            if (SUCCEEDED(custom->QueryInterface(IID_ISQLErrorInfo, sql.putVoid())) && sql) {
                layer::ComString state;
                LONG native = 0;
                if (SUCCEEDED(sql->GetSQLInfo(state.put(), &native)))
                    partB.Format("SQLState   : %s\nSQLErrorNo : %ld\n", Cp932OrEmpty(state.get()).c_str(),
                                 native);
            }
        }
        CString part;
        // Each record starts with its 1-based number, and the SQL lines follow only when they were
        // read.
        part.Format("%d番目のエラー情報\n%s", number, static_cast<const char*>(partA));
        text += part;
        if (!partB.IsEmpty()) text += partB;
    }
    // The answer is 1 even for zero records, and then `text` is left as it was.
    return 1;
}
