// The explanation of a failed database call: each step that finds no error
// information says why, and the records become numbered parts.
#include <gtest/gtest.h>
#include <services/uty_db_accessor.h>
#include <win32/error_info.h>

#include <cstring>
#include <string>

namespace {

// FakeObject gives its configured answer only for this IID and E_FAIL for any other, so a passing
// case also shows GetOLEDBErrorText passed the IID through.
const IID kAskedIid = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};

// An object whose every step of the walk can be made to fail.
struct Steps {
    bool supportsInterface = true;  // offers ISupportErrorInfo
    HRESULT supports = S_OK;        // InterfaceSupportsErrorInfo's answer
};

class FakeObject final : public layer::ComObject<ISupportErrorInfo, IID_ISupportErrorInfo> {
public:
    explicit FakeObject(Steps steps) : steps_(steps) {}
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        // The output is nulled before E_NOINTERFACE, so the caller never sees a stale pointer.
        if (iid == IID_ISupportErrorInfo && !steps_.supportsInterface) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(iid, object);
    }
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == kAskedIid ? steps_.supports : E_FAIL;
    }

private:
    Steps steps_;
};

// An error object that has no records interface, or whose records fail.
class FakeErrorInfo final : public IErrorInfo, public IErrorRecords {
public:
    FakeErrorInfo(bool offerRecords, HRESULT countAnswer, ULONG count)
        : offerRecords_(offerRecords), countAnswer_(countAnswer), count_(count)
    {
    }
    // IUnknown and IErrorInfo map to the IErrorInfo base, and IErrorRecords is offered only when
    // offerRecords_ is set. Each success adds a reference.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IErrorInfo)
            *object = static_cast<IErrorInfo*>(this);
        else if (iid == IID_IErrorRecords && offerRecords_)
            *object = static_cast<IErrorRecords*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return references_.add(); }
    ULONG Release() override
    {
        ULONG left = references_.drop();
        // The object deletes itself at zero references, so it must be made with new, as every case
        // does.
        if (left == 0) delete this;
        return left;
    }
    HRESULT GetGUID(GUID*) override { return E_FAIL; }
    HRESULT GetSource(BSTR*) override { return E_FAIL; }
    HRESULT GetDescription(BSTR*) override { return E_FAIL; }
    // The count is written even when countAnswer_ is a failure, so only the HRESULT tells the
    // caller the count is unusable.
    HRESULT GetRecordCount(ULONG* count) override
    {
        *count = count_;
        return countAnswer_;
    }
    // Every record lookup fails, which gives the "first record cannot be had" case.
    HRESULT GetErrorInfo(ULONG, LCID, IErrorInfo** info) override
    {
        *info = nullptr;
        return E_FAIL;
    }
    HRESULT GetCustomErrorObject(ULONG, REFIID, IUnknown** object) override
    {
        *object = nullptr;
        return S_OK;
    }

private:
    bool offerRecords_;
    HRESULT countAnswer_;
    ULONG count_;
    layer::RefCount references_;
};

void LeaveForThread(IErrorInfo* info)
{
    // SetErrorInfo keeps its own reference to the error object. The Release gives up the caller's
    // reference, leaving the thread as holder.
    SetErrorInfo(0, info);
    info->Release();
}

TEST(GetOLEDBErrorText, EachMissingStepSaysWhyAndAnswersZero)
{
    struct Case {
        const char* name;
        Steps steps;
        IErrorInfo* threadError;  // left for the thread before the call
        const char* expected;
    };
    // The failures before any record replace the text; only a failed record appends to it,
    // numbered. Every case answers 0.
    const Case cases[] = {
        {"no ISupportErrorInfo",
         {false, S_OK},
         nullptr,
         "ISupportErrorInfoインターフェイスへのアクセスを取得できません。\n追加のエラー情報は取得できません"
         "。"},
        {"interface leaves no error information", {true, S_FALSE}, nullptr, "追加のエラー情報はありません。"},
        {"no error object", {true, S_OK}, nullptr, "IErrorInfoインターフェイスを取得できません。"},
        {"no records interface",
         {true, S_OK},
         new FakeErrorInfo(false, S_OK, 0),
         "IErrorRecordsインターフェイスを取得できません。"},
        {"record count fails",
         {true, S_OK},
         new FakeErrorInfo(true, E_FAIL, 0),
         "エラーレコードの数を取得できません。"},
        {"first record cannot be had",
         {true, S_OK},
         new FakeErrorInfo(true, S_OK, 1),
         "前の文1番目のIErrorInfoインターフェイスを取得できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The thread's error is cleared each round, so a case never reads an object left by an
        // earlier one.
        SetErrorInfo(0, nullptr);
        if (c.threadError) LeaveForThread(c.threadError);
        layer::ComPtr<FakeObject> object(new FakeObject(c.steps));
        CString text("前の文");
        EXPECT_EQ(GetOLEDBErrorText(text, object.get(), kAskedIid), 0);
        EXPECT_STREQ(text, c.expected);
    }
    SetErrorInfo(0, nullptr);
    CString untouched("x");
    // A null object answers 0 and leaves the text as it was.
    EXPECT_EQ(GetOLEDBErrorText(untouched, nullptr, kAskedIid), 0);
    EXPECT_STREQ(untouched, "x");
}

TEST(GetOLEDBErrorText, NumbersEachRecordAndAddsSqlLinesOnlyWhereARecordHasThem)
{
    const GUID first = {0x04030201, 0x0605, 0x0807, {0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10}};
    LeaveForThread(layer::MakeErrorObject({
        {first, "源", "一つ目", false, {}, 0},
        {GUID{}, "db", "second", true, "42S02", -7},
    }));
    layer::ComPtr<FakeObject> object(new FakeObject({true, S_OK}));
    CString text("前:");
    // Two readable records answer 1, with both sections appended after "前:".
    ASSERT_EQ(GetOLEDBErrorText(text, object.get(), kAskedIid), 1);
    // The GUID prints in memory order. Data1 0x04030201 is stored little-endian as 01 02 03 04,
    // which gives 0x0102...10. The SQL lines appear only for the second record.
    EXPECT_STREQ(text,
                 "前:"
                 "1番目のエラー情報\n"
                 "ErrorGUID  : 0x0102030405060708090a0b0c0d0e0f10\n"
                 "Source     : 源\n"
                 "Description: 一つ目\n"
                 "2番目のエラー情報\n"
                 "ErrorGUID  : 0x00000000000000000000000000000000\n"
                 "Source     : db\n"
                 "Description: second\n"
                 "SQLState   : 42S02\n"
                 "SQLErrorNo : -7\n");
}

TEST(GuidToHexText, WritesBytesInStorageOrderAndEndsWithNul)
{
    unsigned char id[16];
    for (int i = 0; i < 16; ++i) id[i] = static_cast<unsigned char>(i);
    char out[36];
    std::memset(out, 0x7F, sizeof out);
    GuidToHexText(id, out);
    EXPECT_STREQ(out, "0x000102030405060708090a0b0c0d0e0f");
    // The text is "0x", 32 hex digits and a NUL, 35 bytes in all, so the 36th byte keeps its 0x7F.
    EXPECT_EQ(out[35], 0x7F) << "35 bytes written, no more";
}

}  // namespace
