// CoCreateInstance over the class registry: creation, the refusals, the
// failure hook, and the reference counting of what it hands out.
#include <win32/com.h>

#include <gtest/gtest.h>

namespace {

const CLSID kClass = {0x0a0b0c0d, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
const CLSID kOtherClass = {0x0a0b0c0d, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 9}};
const IID kCounterIid = {0x11223344, 0x5566, 0x7788, {9, 9, 9, 9, 9, 9, 9, 9}};

// Goes up in each Counter constructor and down in each destructor. TearDown requires 0, which
// shows no test leaked a reference.
int liveCounters = 0;

class ICounter : public IUnknown {
public:
    virtual int Next() = 0;
};

class Counter final : public layer::ComObject<ICounter, kCounterIid> {
public:
    Counter() { ++liveCounters; }
    ~Counter() { --liveCounters; }
    int Next() override { return ++value_; }

private:
    int value_ = 0;
};

// The new object's own reference is released after QueryInterface. On success only the caller's
// reference remains; on failure the count reaches zero and the object is freed.
HRESULT MakeCounter(REFIID iid, void** object)
{
    auto* made = new Counter;
    HRESULT result = made->QueryInterface(iid, object);
    made->Release();
    return result;
}

class CoCreateInstanceTest : public testing::Test {
protected:
    void SetUp() override { layer::RegisterComClass(kClass, MakeCounter); }
    void TearDown() override
    {
        // The failure hook is cleared before the class is unregistered, so a test that set it
        // leaves no hook behind.
        layer::FailComCreation(kClass, false);
        layer::UnregisterComClass(kClass);
        EXPECT_EQ(liveCounters, 0);
    }
};

TEST_F(CoCreateInstanceTest, CreatesARegisteredClassWithOneReferenceForTheCaller)
{
    ICounter* counter = nullptr;
    ASSERT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER, kCounterIid,
                               reinterpret_cast<void**>(&counter)),
              S_OK);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Next(), 1);
    // AddRef answering 2 shows the caller was given exactly one reference.
    EXPECT_EQ(counter->AddRef(), 2u);
    EXPECT_EQ(counter->Release(), 1u);
    EXPECT_EQ(counter->Release(), 0u);
}

TEST_F(CoCreateInstanceTest, RefusalsAnswerTheirStatusAndLeaveTheOutPointerNull)
{
    struct Case {
        const char* name;
        CLSID clsid;
        bool outer;
        DWORD context;
        IID iid;
        bool failing;
        HRESULT expected;
    };
    // A live object passed as the outer unknown, to check that the class refuses aggregation. It
    // is released after the loop.
    Counter* outer = new Counter;
    const Case cases[] = {
        {"unregistered class", kOtherClass, false, CLSCTX_INPROC_SERVER, kCounterIid, false,
         REGDB_E_CLASSNOTREG},
        {"failure hook", kClass, false, CLSCTX_INPROC_SERVER, kCounterIid, true, REGDB_E_CLASSNOTREG},
        {"out-of-process only", kClass, false, CLSCTX_LOCAL_SERVER, kCounterIid, false, REGDB_E_CLASSNOTREG},
        {"aggregation", kClass, true, CLSCTX_INPROC_SERVER, kCounterIid, false, CLASS_E_NOAGGREGATION},
        {"interface not offered", kClass, false, CLSCTX_INPROC_HANDLER, kOtherClass, false, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer::FailComCreation(kClass, c.failing);
        // The out pointer starts non-null, so the check below proves each refusal writes null into
        // it.
        void* object = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(CoCreateInstance(c.clsid, c.outer ? outer : nullptr, c.context, c.iid, &object),
                  c.expected);
        EXPECT_EQ(object, nullptr);
    }
    outer->Release();
    // A null out pointer is refused with E_POINTER before any creation.
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, kCounterIid, nullptr), E_POINTER);
}

TEST_F(CoCreateInstanceTest, ClearingTheHookCreatesAgain)
{
    layer::FailComCreation(kClass, true);
    layer::ComPtr<ICounter> counter;
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, kCounterIid, counter.putVoid()),
              REGDB_E_CLASSNOTREG);
    layer::FailComCreation(kClass, false);
    // The same ComPtr is passed again once the hook is cleared; this time creation succeeds and
    // exactly one counter is alive.
    EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, kCounterIid, counter.putVoid()), S_OK);
    EXPECT_TRUE(counter);
    EXPECT_EQ(liveCounters, 1);
    counter.reset();
    EXPECT_EQ(liveCounters, 0);
}

TEST(HresultFromWin32, MapsIntoTheWin32FacilityAndKeepsSuccess)
{
    EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
    // 1113 is 0x459. HRESULT_FROM_WIN32 adds facility 7 (0x00070000) and the failure bit
    // (0x80000000), giving 0x80070459. A code of 0 stays S_OK.
    EXPECT_EQ(HRESULT_FROM_WIN32(1113), static_cast<HRESULT>(0x80070459u));
}

}  // namespace
