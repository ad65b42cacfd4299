// Menus, the system menu, accelerators and the MDI client: loaded copies,
// item states found in pop-ups, the owner window told of changes, keys
// translated into commands, and which child is active.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <win32/accelerator.h>
#include <win32/error.h>
#include <win32/mdi.h>
#include <win32/menu.h>
#include <win32/window_host.h>

namespace menu_test {

namespace {

// Installs itself as the window host for its lifetime and keeps every event it is told of. Count
// tallies one kind of change for one window.
class RecordingHost : public layer::WindowHost {
public:
    RecordingHost() { layer::InstallWindowHost(this); }
    ~RecordingHost() override { layer::InstallWindowHost(nullptr); }
    void WindowChanged(const layer::WindowEvent& event) override { events.push_back(event); }
    int MessageBox(HWND, std::string_view, std::string_view, UINT) override { return IDOK; }
    int Count(layer::WindowChange change, HWND window) const
    {
        int n = 0;
        for (const auto& e : events) n += e.change == change && e.window == window;
        return n;
    }
    std::vector<layer::WindowEvent> events;
};

// Remembers the commands sent to it.
class CommandSink : public layer::WindowHandler {
public:
    // Records the wParam of each WM_COMMAND and leaves every message to DefWindowProcA.
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) commands.push_back(static_cast<int>(wParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    std::vector<int> commands;
};

HWND Make(const char* className, HWND parent = HWND(), layer::WindowHandler* handler = nullptr)
{
    layer::WindowRequest request;
    request.className = className;
    request.parent = parent;
    // Only a window with a parent is given the child style.
    request.style = parent ? WS_CHILD | WS_VISIBLE : 0;
    return layer::CreateLayerWindow(request, handler);
}

// Menu 900 is a bar holding a pop-up with items 101, a separator and 102, plus item 103, which
// starts grayed.
const layer::MenuResourceItem kFile[] = {{"開く", 101}, {"", 0, MF_SEPARATOR}, {"終了\tAlt+F4", 102}};
const layer::MenuResourceItem kBar[] = {{"ファイル(&F)", 0, 0, kFile}, {"ヘルプ", 103, MF_GRAYED}};
const layer::MenuResource kMenus[] = {{900, kBar}};

class Menus : public ::testing::Test {
protected:
    Menus() { layer::RegisterMenuTable(kMenus); }
    ~Menus() override { layer::UnregisterMenuTable(kMenus); }
    testsupport::LedgoraEnv env_;
};

TEST_F(Menus, EachLoadIsACopyAndCommandsAreFoundInPopups)
{
    HMENU first = LoadMenuA(HINSTANCE(), 900);
    // Each load is an independent copy, so graying an item in first leaves second unchanged.
    HMENU second = LoadMenuA(HINSTANCE(), 900);
    ASSERT_TRUE(first);
    EXPECT_FALSE(LoadMenuA(HINSTANCE(), 901));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    ASSERT_EQ(GetMenuItemCount(first), 2);
    HMENU file = GetSubMenu(first, 0);
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 2), 102u);
    // A pop-up entry has no command, so its ID is 0xFFFFFFFF.
    EXPECT_EQ(GetMenuItemID(first, 0), 0xFFFFFFFFu);  // a pop-up
    // The change is made by command inside the pop-up, and the previous state is returned.
    EXPECT_EQ(EnableMenuItem(first, 102, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(first, 102, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(second, 102, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(first, 103, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // An unknown command returns 0xFFFFFFFF.
    EXPECT_EQ(EnableMenuItem(first, 999, MF_GRAYED), 0xFFFFFFFFu);
    EXPECT_EQ(CheckMenuItem(first, 101, MF_CHECKED), MF_UNCHECKED);
    char text[8];
    // The 8-byte buffer takes 7 bytes plus the NUL: 終了 is 4 bytes, then the tab and "Al". The
    // return excludes the NUL.
    EXPECT_EQ(GetMenuStringA(first, 102, text, sizeof text, MF_BYCOMMAND), 7);  // "終了\tAl" cut to fit
    EXPECT_TRUE(DestroyMenu(first));
    EXPECT_FALSE(DestroyMenu(first));
    // Destroying a bar destroys its pop-ups too, and a destroyed menu counts -1.
    EXPECT_EQ(GetMenuItemCount(file), -1);  // its pop-ups went with it
    DestroyMenu(second);
}

TEST_F(Menus, TheWindowOfAMenuHearsOfEachChange)
{
    RecordingHost host;
    HWND frame = Make("Frame");
    HMENU bar = LoadMenuA(HINSTANCE(), 900);
    ASSERT_TRUE(SetMenu(frame, bar));
    EXPECT_EQ(GetMenu(frame), bar);
    EXPECT_EQ(layer::GetWindowState(frame)->menu, bar);
    // SetMenu makes the frame the owner of the bar and of its pop-ups.
    EXPECT_EQ(layer::MenuOwner(GetSubMenu(bar, 0)), frame);
    int before = host.Count(layer::WindowChange::MenuChanged, frame);
    EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_GRAYED);  // in a pop-up
    EnableMenuItem(bar, 101, MF_BYCOMMAND | MF_GRAYED);  // no change: no event
    // Only a real state change sends MenuChanged, so the repeated graying adds one event, not two.
    EXPECT_EQ(host.Count(layer::WindowChange::MenuChanged, frame), before + 1);

    HMENU system = GetSystemMenu(frame, FALSE);
    // With FALSE, every call returns the same system menu, and changes to it are reported to the
    // frame as well.
    EXPECT_EQ(GetSystemMenu(frame, FALSE), system);
    EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(host.Count(layer::WindowChange::MenuChanged, frame), before + 2);
    DestroyWindow(frame);
    DestroyMenu(bar);
}

TEST(Accelerators, KeysWithTheirModifiersBecomeCommands)
{
    testsupport::LedgoraEnv env;
    const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'J', 435}, {FVIRTKEY, VK_F1, 406}};
    HACCEL table = CreateAcceleratorTableA(entries, 2);
    CommandSink sink;
    HWND frame = Make("Frame", HWND(), &sink);
    MSG key;
    key.hwnd = frame;
    key.message = WM_KEYDOWN;
    key.wParam = 'J';
    // The modifiers must match exactly. J with no modifier and Shift+Ctrl+J both miss the Ctrl+J
    // entry.
    EXPECT_EQ(TranslateAcceleratorA(frame, table, &key), 0);  // J alone
    {
        // The modifier state lasts only for its block.
        layer::ScopedKeyModifiers control(false, true, false);
        EXPECT_EQ(TranslateAcceleratorA(frame, table, &key), 1);
    }
    {
        layer::ScopedKeyModifiers both(true, true, false);
        EXPECT_EQ(TranslateAcceleratorA(frame, table, &key), 0);  // Shift+Ctrl+J is another key
    }
    key.wParam = VK_F1;
    EXPECT_EQ(TranslateAcceleratorA(frame, table, &key), 1);
    // Each translated key reaches the handler before TranslateAcceleratorA returns, as WM_COMMAND
    // with high word 1.
    EXPECT_EQ(sink.commands, (std::vector<int>{MAKEWPARAM(435, 1), MAKEWPARAM(406, 1)}));
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // A destroyed table translates nothing.
    EXPECT_EQ(TranslateAcceleratorA(frame, table, &key), 0);
    DestroyWindow(frame);
}

TEST(MdiClient, TheLastChildLeftBecomesActiveWhenTheActiveOneGoes)
{
    testsupport::LedgoraEnv env;
    RecordingHost host;
    HWND frame = Make("Frame");
    HWND client = Make(WC_MDICLIENT, frame);
    HWND first = Make("Child", client);
    HWND second = Make("Child", client);
    HWND third = Make("Child", client);
    SendMessageA(client, WM_MDIACTIVATE, second.value, 0);
    EXPECT_EQ(SendMessageA(client, WM_MDIGETACTIVE, 0, 0), static_cast<LRESULT>(second.value));
    // Activating the child that is already active still reports Activated.
    SendMessageA(client, WM_MDIACTIVATE, second.value, 0);  // again: told again
    EXPECT_EQ(host.Count(layer::WindowChange::Activated, second), 2);
    DestroyWindow(second);
    // When the active child is destroyed, the most recently created child left (third) becomes
    // active; WM_MDIDESTROY does the same, leaving first.
    EXPECT_EQ(layer::GetWindowState(client)->activeChild, third);
    SendMessageA(client, WM_MDIDESTROY, third.value, 0);
    EXPECT_EQ(layer::GetWindowState(client)->activeChild, first);
    int activations = host.Count(layer::WindowChange::Activated, first);
    // Destroying the frame takes the client and all its children without activating any of them.
    DestroyWindow(frame);  // the client goes with all its children: no activation
    EXPECT_EQ(host.Count(layer::WindowChange::Activated, first), activations);
}

TEST(WindowPlacement, RoundTripsFortyFourBytesAndRefusesOtherLengths)
{
    testsupport::LedgoraEnv env;
    HWND frame = Make("Frame");
    WINDOWPLACEMENT placement{};
    // Set requires the length to be 44, the size of the structure; 40 is refused with
    // ERROR_INVALID_PARAMETER.
    placement.length = sizeof placement;
    placement.showCmd = SW_SHOWMAXIMIZED;
    // Coordinates are stored as given, even a left edge of 1930.
    placement.rcNormalPosition = {1930, 10, 2700, 600};
    ASSERT_TRUE(SetWindowPlacement(frame, &placement));
    WINDOWPLACEMENT read{};
    ASSERT_TRUE(GetWindowPlacement(frame, &read));
    // Get fills in the length itself, since read starts zeroed.
    EXPECT_EQ(read.length, 44u);
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(read.rcNormalPosition.left, 1930);
    EXPECT_EQ(read.rcNormalPosition.bottom, 600);
    placement.length = 40;
    EXPECT_FALSE(SetWindowPlacement(frame, &placement));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    ShowWindow(frame, SW_HIDE);
    GetWindowPlacement(frame, &read);
    // ShowWindow changes the showCmd that is reported afterwards.
    EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_HIDE));
    DestroyWindow(frame);
}

}  // namespace

}  // namespace menu_test
