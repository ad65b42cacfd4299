// Window handles, window state, hierarchy, keys and message boxes within one
// process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <win32/controls.h>
#include <win32/error.h>
#include <win32/window_channel.h>
#include <win32/window_host.h>

namespace window_test {

namespace {

// Builds a window through the layer's own request; defaults give no style, no parent and control
// id 0.
HWND MakeWindow(const char* className, const char* text, DWORD style = 0, HWND parent = HWND(), int id = 0)
{
    layer::WindowRequest request;
    request.className = className;
    request.text = text;
    request.style = style;
    request.parent = parent;
    request.id = id;
    return layer::CreateLayerWindow(request);
}

// Keeps every window event and each message box as "caption|text|type", answering IDYES so a test
// can tell a host's answer from the unanswered default.
class RecordingHost : public layer::WindowHost {
public:
    void WindowChanged(const layer::WindowEvent& event) override { events.push_back(event); }
    int MessageBox(HWND, std::string_view text, std::string_view caption, UINT type) override
    {
        boxes.push_back(std::string(caption) + "|" + std::string(text) + "|" + std::to_string(type));
        return IDYES;
    }
    std::vector<layer::WindowEvent> events;
    std::vector<std::string> boxes;
};

// Installs the host for its lifetime and removes it with nullptr on destruction, so later tests
// run with no host.
class ScopedHost {
public:
    explicit ScopedHost(layer::WindowHost* host) { layer::InstallWindowHost(host); }
    ~ScopedHost() { layer::InstallWindowHost(nullptr); }
};

// A handle is the process's slot in its high 16 bits and a per-process window index in its low 16.
TEST(WindowHandle, IsSlotAndIndexAndNeverReused)
{
    testsupport::LedgoraEnv env;
    HWND first = MakeWindow("Plain", "a");
    ASSERT_TRUE(first);
    int slot = layer::OwnSlot();
    ASSERT_GT(slot, 0);
    ASSERT_LE(slot, 32767);
    EXPECT_EQ(static_cast<int>(first.value >> 16), slot);
    // Slots stop at 32767, so the sign bit stays clear and the handle is positive as int32.
    EXPECT_GT(static_cast<int32_t>(first.value), 0);
    // Holding a slot leaves a lock file and a socket file named after it in the runtime directory.
    EXPECT_TRUE(
        std::filesystem::exists(env.runtime() / "ledgora" / ("slot-" + std::to_string(slot) + ".lock")));
    EXPECT_TRUE(
        std::filesystem::exists(env.runtime() / "ledgora" / ("slot-" + std::to_string(slot) + ".sock")));

    ASSERT_TRUE(DestroyWindow(first));
    HWND second = MakeWindow("Plain", "b");
    // Destroying the first window does not free its index: the next window gets index + 1.
    EXPECT_EQ(second.value, first.value + 1) << "the index of a destroyed window is not given out again";
    DestroyWindow(second);
}

TEST(WindowHandle, DeadWindowAnswersFalseWithInvalidHandle)
{
    testsupport::LedgoraEnv env;
    HWND hwnd = MakeWindow("Plain", "gone");
    ASSERT_TRUE(IsWindow(hwnd));
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsWindow(hwnd));

    struct Case {
        const char* name;
        BOOL (*call)(HWND);
    };
    const Case cases[] = {
        {"PostMessageA", [](HWND h) { return PostMessageA(h, WM_USER, 0, 0); }},
        {"EnableWindow", [](HWND h) { return EnableWindow(h, FALSE); }},
        {"IsWindowEnabled", [](HWND h) { return IsWindowEnabled(h); }},
        {"SetForegroundWindow", [](HWND h) { return SetForegroundWindow(h); }},
        {"ShowWindow", [](HWND h) { return ShowWindow(h, SW_SHOW); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_FALSE(c.call(hwnd));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    }
    // A slot nobody holds is a dead window too.
    HWND nobody(static_cast<uint32_t>((32000u << 16) | 5u));
    SetLastError(0);
    EXPECT_FALSE(PostMessageA(nobody, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// A null window fails each call with ERROR_INVALID_WINDOW_HANDLE, yet the host still hears exactly
// one event, marked ToForeign with no window and not succeeded.
TEST(WindowHandle, NoWindowFailsAsADeadOneAndTheHostHearsOfIt)
{
    // A link command line whose window field is 0: the calls on the
    // caller's window fail quietly, and the transcript can say so.
    testsupport::LedgoraEnv env;
    RecordingHost host;
    ScopedHost use(&host);
    const struct {
        const char* name;
        BOOL (*call)();
        layer::WindowChange change;
    } cases[] = {
        {"EnableWindow", [] { return EnableWindow(HWND(), FALSE); }, layer::WindowChange::Disabled},
        {"SetForegroundWindow", [] { return SetForegroundWindow(HWND()); }, layer::WindowChange::Foreground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.events.clear();
        SetLastError(0);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        ASSERT_EQ(host.events.size(), 1u);
        const layer::WindowEvent& e = host.events[0];
        EXPECT_EQ(e.change, c.change);
        EXPECT_EQ(e.origin, layer::CallOrigin::ToForeign);
        EXPECT_FALSE(e.window);
        EXPECT_FALSE(e.succeeded);
        EXPECT_EQ(e.error, ERROR_INVALID_WINDOW_HANDLE);
    }
}

TEST(WindowState, EnableShowParentAndTextAreKeptAndReported)
{
    testsupport::LedgoraEnv env;
    RecordingHost host;
    ScopedHost use(&host);
    HWND owner = MakeWindow("Plain", "owner", WS_VISIBLE);
    HWND popup = MakeWindow("Plain", "popup");

    // EnableWindow returns the earlier disabled state, so FALSE here means the window had been
    // enabled.
    EXPECT_FALSE(EnableWindow(owner, FALSE)) << "was enabled";
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_TRUE(EnableWindow(owner, TRUE)) << "was disabled";
    EXPECT_TRUE(IsWindowEnabled(owner));

    // ShowWindow returns the earlier visibility: the popup was made without WS_VISIBLE, so FALSE;
    // the minimize then returns TRUE.
    EXPECT_FALSE(ShowWindow(popup, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_TRUE(ShowWindow(popup, SW_MINIMIZE));
    EXPECT_TRUE(IsIconic(popup));
    ShowWindow(popup, SW_RESTORE);
    EXPECT_FALSE(IsIconic(popup));

    // SetParent returns the previous parent, none here.
    EXPECT_EQ(SetParent(popup, owner), HWND());
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_EQ(GetWindow(owner, GW_CHILD), popup);

    EXPECT_TRUE(SetWindowTextA(popup, "集計中 5％"));
    char buffer[64];
    EXPECT_EQ(GetWindowTextA(popup, buffer, sizeof buffer),
              static_cast<int>(std::string("集計中 5％").size()));
    EXPECT_STREQ(buffer, "集計中 5％");

    // Only events for these two windows are compared, in order; the text and state reads add none,
    // and SW_RESTORE is reported as Shown.
    std::vector<layer::WindowChange> changes;
    for (const auto& e : host.events)
        if (e.window == owner || e.window == popup) changes.push_back(e.change);
    using C = layer::WindowChange;
    std::vector<C> expected = {C::Created,   C::Created, C::Disabled,   C::Enabled,    C::Shown,
                               C::Minimized, C::Shown,   C::Reparented, C::TextChanged};
    EXPECT_EQ(changes, expected);
    DestroyWindow(owner);
    // The popup was reparented under owner, so destroying owner takes it too.
    EXPECT_FALSE(IsWindow(popup)) << "owned windows go with their owner";
}

// Showing and disabling set WS_VISIBLE and WS_DISABLED in the style bits, so a style read, edited
// and written back keeps both states.
TEST(WindowState, AStyleWrittenBackKeepsTheWindowShownAndDisabled)
{
    testsupport::LedgoraEnv env;
    RecordingHost host;
    ScopedHost use(&host);
    HWND frame = MakeWindow("Plain", "frame", WS_MINIMIZEBOX);
    ShowWindow(frame, SW_SHOW);
    EnableWindow(frame, FALSE);
    LONG style = GetWindowLongA(frame, GWL_STYLE);
    EXPECT_EQ(style & (WS_VISIBLE | WS_DISABLED), static_cast<LONG>(WS_VISIBLE | WS_DISABLED));
    SetWindowLongA(frame, GWL_STYLE, style & ~static_cast<LONG>(WS_MINIMIZEBOX));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_FALSE(IsWindowEnabled(frame));
    DestroyWindow(frame);
}

TEST(WindowRect, ChildPositionsAreInTheParentsClientAreaAndAddUpOnTheScreen)
{
    testsupport::LedgoraEnv env;
    HWND sheet = MakeWindow("Plain", "sheet");
    HWND page = MakeWindow("Plain", "page", WS_CHILD, sheet, 1);
    HWND button = MakeWindow("Button", "b", WS_CHILD, page, 2);
    HWND popup = MakeWindow("Plain", "popup", 0, sheet);
    // Child moves are relative to the parent's client area: button left 100 + 7 + 10 = 117, top 50
    // + 28 + 20 = 98, right 117 + 60 = 177, bottom 98 + 14 = 112.
    MoveWindow(sheet, 100, 50, 400, 300, FALSE);
    MoveWindow(page, 7, 28, 300, 200, FALSE);
    MoveWindow(button, 10, 20, 60, 14, FALSE);
    // The popup has no WS_CHILD, so its 5,5 stays in screen coordinates despite its owner.
    MoveWindow(popup, 5, 5, 10, 10, FALSE);

    RECT rect{};
    ASSERT_TRUE(GetWindowRect(button, &rect));
    EXPECT_EQ(rect.left, 117);
    EXPECT_EQ(rect.top, 98);
    EXPECT_EQ(rect.right, 177);
    EXPECT_EQ(rect.bottom, 112);
    POINT corner{rect.left, rect.top};
    ASSERT_TRUE(ScreenToClient(page, &corner));
    EXPECT_EQ(corner.x, 10) << "back in the page's client area, where MoveWindow put it";
    EXPECT_EQ(corner.y, 20);
    ASSERT_TRUE(GetWindowRect(popup, &rect));
    EXPECT_EQ(rect.left, 5) << "an owned pop-up is not inside its owner";
    DestroyWindow(sheet);
}

TEST(WindowText, IsCutOnCharacterBoundary)
{
    testsupport::LedgoraEnv env;
    HWND hwnd = MakeWindow("Plain", "A表");  // 41 95 5C
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // A 3-byte buffer leaves room for 2 text bytes plus NUL; two bytes would end inside 表 (95 5C),
    // so only "A" is copied, returns 1 and byte 2 stays '#'.
    EXPECT_EQ(GetWindowTextA(hwnd, buffer, 3), 1) << "two bytes of room would split 表";
    EXPECT_EQ(std::string(buffer, 3), std::string("A\0#", 3));
    // Four bytes hold all 3 text bytes plus NUL; the returned count never includes the NUL.
    EXPECT_EQ(GetWindowTextA(hwnd, buffer, 4), 3);
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 3);
    DestroyWindow(hwnd);
}

TEST(DialogItems, FindsChildrenByIdAndCheckRadioButtonSetsTheRange)
{
    testsupport::LedgoraEnv env;
    HWND dialog = MakeWindow(WC_DIALOG, "dialog");
    HWND a = MakeWindow(WC_BUTTON, "a", WS_CHILD | BS_AUTORADIOBUTTON | WS_GROUP, dialog, 1019);
    HWND b = MakeWindow(WC_BUTTON, "b", WS_CHILD | BS_AUTORADIOBUTTON, dialog, 1020);
    MakeWindow(WC_EDIT, "", WS_CHILD, dialog, 1015);
    EXPECT_EQ(GetDlgItem(dialog, 1020), b);
    EXPECT_EQ(GetDlgCtrlID(a), 1019);
    EXPECT_EQ(GetDlgItem(dialog, 999), HWND());

    // Checks 1020 and clears every other button in 1019-1020.
    CheckRadioButton(dialog, 1019, 1020, 1020);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1019), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1020), BST_CHECKED);
    EXPECT_TRUE(SetDlgItemTextA(dialog, 1015, "Z:\\out.xml"));
    char text[32];
    // The returned 10 is the length of "Z:\out.xml" without its NUL.
    EXPECT_EQ(GetDlgItemTextA(dialog, 1015, text, sizeof text), 10u);
    EXPECT_STREQ(text, "Z:\\out.xml");
    DestroyWindow(dialog);
    // Destroying the dialog destroys its child controls with it.
    EXPECT_FALSE(IsWindow(a));
}

TEST(KeyState, HighBitWhileModifierHeld)
{
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    {
        // Holds shift and alt but not control for this scope; a held key reads negative because
        // bit 0x8000 is set, and leaving the scope releases them.
        layer::ScopedKeyModifiers held(true, false, true);
        EXPECT_LT(GetKeyState(VK_SHIFT), 0);
        EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0x8000);
        EXPECT_GE(GetKeyState(VK_CONTROL), 0);
        EXPECT_LT(GetKeyState(VK_MENU), 0);
    }
    EXPECT_GE(GetKeyState(VK_MENU), 0);
}

TEST(MessageBox, GoesToTheHostOrGetsTheUnansweredResult)
{
    struct Case {
        UINT type;
        int unanswered;
    };
    // With no host installed, each box gets the answer for cancelling or declining its buttons:
    // IDOK when OK is the only button.
    const Case cases[] = {{MB_OK | MB_ICONINFORMATION, IDOK},
                          {MB_OKCANCEL | MB_ICONWARNING, IDCANCEL},
                          {MB_YESNO | MB_ICONQUESTION, IDNO},
                          {MB_YESNOCANCEL, IDCANCEL},
                          {MB_RETRYCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MessageBoxA(HWND(), "text", "caption", c.type), c.unanswered);
    }
    RecordingHost host;
    ScopedHost use(&host);
    EXPECT_EQ(MessageBoxA(HWND(), "本文", "決算書", MB_YESNO | MB_ICONQUESTION), IDYES);
    ASSERT_EQ(host.boxes.size(), 1u);
    // Type 36 is MB_YESNO (4) plus MB_ICONQUESTION (32), passed through to the host unchanged.
    EXPECT_EQ(host.boxes[0], "決算書|本文|36");
}

}  // namespace

}  // namespace window_test
