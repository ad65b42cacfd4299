// The calling thread's error object and the records of the layer's error
// objects, walked as a caller explaining a failure walks them.
#include <win32/error_info.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Checks the layer's COM error reporting. SetThreadErrorRecords stores records as the calling
// thread's error object, and GetErrorInfo hands that object out once and then clears it.
// MakeErrorObject builds an object whose IErrorRecords interface gives one IErrorInfo per record,
// in the order the records were given. Each record holds a GUID, a source, a description and a
// flag which, when set, comes with a SQL state and native error. kFirst and kSecond only serve as
// distinct ids to tell records apart. Text reads a BSTR getter of IErrorInfo into a ComString and
// converts it to CP932, so results compare as plain strings.
const GUID kFirst = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
const GUID kSecond = {0x10, 0x20, 0x30, {0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0}};

// The getter is called through a member pointer, so one helper serves GetDescription and
// GetSource; S_OK is expected from the call.
std::string Text(HRESULT (IErrorInfo::*getter)(BSTR*), IErrorInfo* info)
{
    layer::ComString text;
    EXPECT_EQ((info->*getter)(text.put()), S_OK);
    return text.cp932();
}

TEST(ThreadErrorInfo, IsHandedOutOnceAndThenGone)
{
    layer::ComPtr<IErrorInfo> info;
    // No error object is set yet, so the answer is S_FALSE and the out pointer stays null.
    EXPECT_EQ(GetErrorInfo(0, info.put()), S_FALSE);
    EXPECT_FALSE(info);

    layer::SetThreadErrorRecords({{kFirst, "store", "no such table", false, {}, 0}});
    EXPECT_EQ(GetErrorInfo(0, info.put()), S_OK);
    ASSERT_TRUE(info);
    EXPECT_EQ(Text(&IErrorInfo::GetDescription, info.get()), "no such table");

    layer::ComPtr<IErrorInfo> again;
    // The earlier call took the object, so asking again finds nothing.
    EXPECT_EQ(GetErrorInfo(0, again.put()), S_FALSE);
    EXPECT_FALSE(again);
}

TEST(ThreadErrorInfo, BelongsToTheThreadThatSetItAndSetNullClears)
{
    layer::SetThreadErrorRecords({{kFirst, "store", "mine", false, {}, 0}});
    HRESULT seenElsewhere = S_OK;
    // The other thread sees S_FALSE because each thread keeps its own error object.
    std::thread other([&] {
        layer::ComPtr<IErrorInfo> info;
        seenElsewhere = GetErrorInfo(0, info.put());
        // Left set when the thread ends: released with it.
        layer::SetThreadErrorRecords({{kSecond, "store", "theirs", false, {}, 0}});
    });
    other.join();
    EXPECT_EQ(seenElsewhere, S_FALSE);

    // SetErrorInfo with null clears the object this thread set at the top, so the next get answers
    // S_FALSE.
    EXPECT_EQ(SetErrorInfo(0, nullptr), S_OK);
    layer::ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.put()), S_FALSE);
}

TEST(ErrorObject, GivesEachRecordAndSqlInfoOnlyWhereARecordHasIt)
{
    // "表" (95 5C) in a description survives both conversions.
    layer::ComPtr<IErrorInfo> object(layer::MakeErrorObject({
        {kFirst, "tablewarden", "first \x95\x5C", false, {}, 0},
        {kSecond, "sqlite", "second", true, "42000", 1},
    }));
    // The object's own source is that of its first record.
    EXPECT_EQ(Text(&IErrorInfo::GetSource, object.get()), "tablewarden");

    layer::ComPtr<IErrorRecords> records;
    // IErrorRecords is reached by QueryInterface on the same object.
    ASSERT_EQ(object->QueryInterface(IID_IErrorRecords, records.putVoid()), S_OK);
    ULONG count = 0;
    ASSERT_EQ(records->GetRecordCount(&count), S_OK);
    ASSERT_EQ(count, 2u);

    const GUID* ids[] = {&kFirst, &kSecond};
    const char* descriptions[] = {"first \x95\x5C", "second"};
    for (ULONG i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        layer::ComPtr<IErrorInfo> record;
        // Records come back by index, in the order given to MakeErrorObject.
        ASSERT_EQ(records->GetErrorInfo(i, 1041, record.put()), S_OK);
        GUID id{};
        EXPECT_EQ(record->GetGUID(&id), S_OK);
        EXPECT_TRUE(id == *ids[i]);
        EXPECT_EQ(Text(&IErrorInfo::GetDescription, record.get()), descriptions[i]);
    }

    layer::ComPtr<IUnknown> custom;
    // For a record without SQL info the call still succeeds but gives a null object; only record
    // 1, made with the flag set, yields ISQLErrorInfo.
    EXPECT_EQ(records->GetCustomErrorObject(0, IID_ISQLErrorInfo, custom.put()), S_OK);
    EXPECT_FALSE(custom);
    ASSERT_EQ(records->GetCustomErrorObject(1, IID_ISQLErrorInfo, custom.put()), S_OK);
    ASSERT_TRUE(custom);
    layer::ComPtr<ISQLErrorInfo> sql;
    ASSERT_EQ(custom->QueryInterface(IID_ISQLErrorInfo, sql.putVoid()), S_OK);
    layer::ComString state;
    LONG native = 0;
    // The state and native error come back as given for record 1: "42000" and 1.
    EXPECT_EQ(sql->GetSQLInfo(state.put(), &native), S_OK);
    EXPECT_EQ(state.cp932(), "42000");
    EXPECT_EQ(native, 1);

    layer::ComPtr<IErrorInfo> past;
    // Index 2 is past the two records, so the answer is E_INVALIDARG and no object.
    EXPECT_EQ(records->GetErrorInfo(2, 1041, past.put()), E_INVALIDARG);
    EXPECT_FALSE(past);
    layer::ComPtr<ISupportErrorInfo> notOffered;
    // The object does not offer ISupportErrorInfo.
    EXPECT_EQ(object->QueryInterface(IID_ISupportErrorInfo, notOffered.putVoid()), E_NOINTERFACE);
}

}  // namespace
