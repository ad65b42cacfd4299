// The dialog bases of the in-house screens: the keys a dialog registers with
// ClBackyardBase reach it before the standard key handling, and a
// ClType1View keeps the window Init ties it to.
#include <gtest/gtest.h>
#include <mfc/afx.h>
#include <sharedground/type1_view.h>

#include <string>

#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/call_record.h>

namespace dialog_bases_test {

namespace {

const layer::DialogControlResource kControls[] = {
    {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 50, 14},
};

const layer::DialogResource kDialogs[] = {
    {140, "keys", WS_POPUP | WS_CAPTION | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0, 100, 30, kControls},
};

// Ends with 100 + the number of a registered key it uses; number 3 it
// leaves to the standard handling.
class KeyView : public ClType1View {
public:
    explicit KeyView(CWnd* parent) : ClType1View(140, parent) {}

    BOOL OnInitDialog() override
    {
        ClBackyardBase::OnInitDialog();
        Init(parentForInit);
        RegistKey(VK_F12, 1);
        RegistKey(VK_ESCAPE, 7);
        RegistKey(VK_ESCAPE, 2);  // the newer number holds
        RegistKey(VK_RETURN, 3);
        return TRUE;
    }
    CWnd* parentForInit = nullptr;

protected:
    BOOL OnRegistKey(int32_t key) override
    {
        if (key == 3) return FALSE;
        EndDialog(100 + key);
        return TRUE;
    }
};

}  // namespace

TEST(DialogBases, RegisteredKeysReachTheDialogBeforeTheStandardHandling)
{
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{{}, kDialogs};
    struct Case {
        const char8_t* script;
        int result;
    };
    const Case cases[] = {
        {u8"dialog 140\nkey F12\n", 101},
        {u8"dialog 140\nkey Esc\n", 102},
        // A key the dialog leaves, and one pressed with Alt, go the standard way.
        {u8"dialog 140\nkey Enter\n", IDOK},
        {u8"dialog 140\nkey Alt+F12\nkey Esc\n", 102},
        {u8"dialog 140\nkey F5\nkey Enter\n", IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(c.script));
        testsupport::ScriptHost host(c.script);
        KeyView view(nullptr);
        EXPECT_EQ(view.DoModal(), c.result);
    }
}

TEST(DialogBases, InitTiesTheViewToItsWindow)
{
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{{}, kDialogs};
    testsupport::ScriptHost host(u8"dialog 140\nkey Enter\n");
    CWnd owner;
    KeyView view(nullptr);
    view.parentForInit = &owner;
    EXPECT_EQ(view.GetParentView(), nullptr);
    layer::ClearRecordedCalls();
    view.DoModal();
    EXPECT_EQ(view.GetParentView(), &owner);
    EXPECT_EQ(layer::RecordedCalls(), std::vector<std::string>{"ClType1View::Init window"});
}

}  // namespace dialog_bases_test
