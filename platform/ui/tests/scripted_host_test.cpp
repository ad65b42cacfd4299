// The scripted host against dialogs made of plain layer windows: steps
// applied, prompts answered or cancelled, and the transcript lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <ui/scripted_host.h>
#include <win32/controls.h>
#include <win32/cursor.h>
#include <win32/module.h>

using testsupport::U8;

namespace {

// A dialog window whose commands and keys a test decides.
class FakeDialog : public ui::DialogSession, public layer::WindowHandler {
public:
    // The top window is created with `this` as its handler, so the WM_COMMAND, WM_NOTIFY and
    // WM_CLOSE it receives reach `HandleMessage` below.
    FakeDialog(int templateId, const char* caption) : templateId_(templateId)
    {
        layer::WindowRequest request;
        request.className = WC_DIALOG;
        request.text = caption;
        request.style = WS_POPUP | WS_VISIBLE;
        window_ = layer::CreateLayerWindow(request, this);
    }
    ~FakeDialog() override { DestroyWindow(window_); }

    // Children are created without a handler, so only the parent dialog records their commands and
    // notifications. `id` is what `GetDlgItem` and the script's control ids refer to, and the
    // returned handle lets a test adjust the control further.
    HWND Add(const char* className, int id, DWORD style, const char* text = "")
    {
        layer::WindowRequest request;
        request.className = className;
        request.id = id;
        request.text = text;
        request.style = style | WS_CHILD | WS_VISIBLE;
        request.parent = window_;
        return layer::CreateLayerWindow(request);
    }

    HWND Window() const override { return window_; }
    int TemplateId() const override { return templateId_; }
    bool Ended() const override { return ended_; }
    // The requested modifiers are held while the key is recorded and `onKey` runs. Esc then ends
    // the dialog with IDCANCEL unless `swallowEsc` is set, which lets a test force the host onto
    // its next way of closing.
    void Key(int virtualKey, bool shift, bool control, bool alt) override
    {
        layer::ScopedKeyModifiers held(shift, control, alt);
        keys.push_back(virtualKey);
        if (onKey) onKey(virtualKey);
        if (virtualKey == VK_ESCAPE && !swallowEsc) End(IDCANCEL);
    }
    // The host's last resort: it ends the dialog with whatever result the host passes, regardless
    // of the swallow flags.
    void ForceEnd(int result) override { End(result); }
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            // Only the low word of wParam, the control id, is kept; the notification code in the
            // high word is dropped.
            commands.push_back(LOWORD(wParam));
            if (onCommand) onCommand(LOWORD(wParam));
            return 0;
        }
        if (message == WM_NOTIFY) {
            // The notification code is read from the NMHDR that lParam points to; an `rclick` step
            // on the list arrives here as NM_RCLICK.
            notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
            return 0;
        }
        // Closing behaves like Esc: it ends the dialog with IDCANCEL unless `swallowClose` is set.
        if (message == WM_CLOSE) {
            if (!swallowClose) End(IDCANCEL);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    // Ending only sets the flag that `Ended()` reports and stores the result; the window itself
    // lives until the destructor.
    void End(int value)
    {
        ended_ = true;
        result = value;
    }

    std::function<void(int)> onCommand;
    std::function<void(int)> onKey;
    bool swallowEsc = false;
    bool swallowClose = false;
    std::vector<int> commands;
    std::vector<int> keys;
    std::vector<UINT> notifications;
    // Stays 0 until `End` runs, so a dialog the host never ended is visible in tests.
    int result = 0;

private:
    int templateId_;
    HWND window_;
    bool ended_ = false;
};

using Lines = std::vector<std::string>;

TEST(ScriptedHost, DrivesAModalDialogAndWritesWhatHappened)
{
    testsupport::LedgoraEnv env;
    // Step 3 (`set 1016 x`) is refused by the edit's digits-only style. It is reported as not
    // done, and the script goes on to step 4.
    testsupport::ScriptHost host(
        u8"dialog 130\n"
        u8"set 1016 12\n"
        u8"set 1016 x\n"
        u8"set 1015 \"Z:\\out put.xml\"\n"
        u8"check 1021\n"
        u8"radio 1020\n"
        u8"row 1030 1 on\n"
        u8"rclick 1030\n"
        u8"key F12\n"
        u8"answer ok 誤り\n"
        u8"click 1002\n");
    FakeDialog dialog(130, "決算書 - 集計条件");
    dialog.Add(WC_STATIC, 1005, 0, "事業所名");
    // ES_NUMBER together with the 2-character limit lets "12" in and refuses "x". Both attributes
    // appear in the opening dump as "number limit 2".
    HWND start = dialog.Add(WC_EDIT, 1016, ES_NUMBER | WS_TABSTOP, "4");
    SendMessageA(start, EM_LIMITTEXT, 2, 0);
    HWND path = dialog.Add(WC_EDIT, 1015, WS_TABSTOP, "Z:\\tmp\\*.xml");
    dialog.Add(WC_BUTTON, 1021, BS_AUTOCHECKBOX, "総勘定元帳");
    // WS_GROUP starts the radio group at 1019, which is checked below. `radio 1020` moves the
    // check, which is why 1019 is expected unchecked afterwards.
    dialog.Add(WC_BUTTON, 1019, BS_AUTORADIOBUTTON | WS_GROUP, "株主");
    dialog.Add(WC_BUTTON, 1020, BS_AUTORADIOBUTTON, "社員");
    // A report list with check boxes and two rows; only row 0 gets a second cell, so only its dump
    // line carries two texts.
    HWND list = dialog.Add(WC_LISTVIEW, 1030, LVS_REPORT);
    layer::ListSetExStyle(list, 0, LVS_EX_CHECKBOXES);
    layer::ListInsertRow(list, 0, "111");
    layer::ListSetCell(list, 0, 1, "現金");
    layer::ListInsertRow(list, 1, "112");
    dialog.Add(WC_BUTTON, 1001, WS_DISABLED, "参照(&D)...");
    dialog.Add(WC_BUTTON, 1002, BS_PUSHBUTTON, "実行(F12)");
    SendMessageA(GetDlgItem(dialog.Window(), 1019), BM_SETCHECK, BST_CHECKED, 0);
    // The focused control is marked "focused" in the opening dump.
    SetFocus(start);
    // Pressing F12 opens a message box from inside `Key`. Step 10 (`answer ok 誤り`) answers it
    // because the box's text contains 誤り. The transcript therefore shows the message line between
    // steps 9 and 11, tagged "(step 10)".
    dialog.onKey = [](int key) {
        if (key == VK_F12)
            MessageBoxA(HWND(), "集計期間に誤りがあります。\n\n再設定してください。", "決算書",
                        MB_ICONWARNING);
    };
    // `click 1002` ends the dialog with 1002, which ends `RunModal` and becomes the result checked
    // below.
    dialog.onCommand = [&dialog](int id) {
        if (id == 1002) dialog.End(1002);
    };

    // The opening lines, including the dump of every control, are written here. The progress test
    // passes false and gets "opened modeless" instead.
    host.DialogOpened(dialog, true);
    host.RunModal(dialog);
    host.DialogClosed(dialog, dialog.result);

    EXPECT_EQ(dialog.result, 1002);
    char text[64];
    GetWindowTextA(path, text, sizeof text);
    EXPECT_STREQ(text, "Z:\\out put.xml");
    GetWindowTextA(start, text, sizeof text);
    EXPECT_STREQ(text, "12");
    EXPECT_EQ(IsDlgButtonChecked(dialog.Window(), 1021), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog.Window(), 1019), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog.Window(), 1020), BST_CHECKED);
    EXPECT_TRUE(layer::ListGetCheck(list, 1));
    EXPECT_EQ(dialog.notifications, std::vector<UINT>{NM_RCLICK});
    EXPECT_EQ(dialog.keys, std::vector<int>{VK_F12});

    // Each control is written indented under the dialog line, in the order the controls were
    // added: its kind, id and quoted text, then state words such as checked, disabled or focused.
    // List rows are indented one level further. Newlines in the message box text are written as
    // <LF>.
    Lines expected = {
        U8(u8"dialog 130 \"決算書 - 集計条件\" opened"),
        U8(u8"  static 1005 \"事業所名\""),
        U8(u8"  edit 1016 \"4\" number limit 2 focused"),
        U8(u8"  edit 1015 \"Z:\\tmp\\*.xml\""),
        U8(u8"  check 1021 \"総勘定元帳\""),
        U8(u8"  radio 1019 \"株主\" checked"),
        U8(u8"  radio 1020 \"社員\""),
        U8(u8"  list 1030 rows 2"),
        U8(u8"    row 0 off \"111\" \"現金\""),
        U8(u8"    row 1 off \"112\""),
        U8(u8"  button 1001 \"参照(&D)...\" disabled"),
        U8(u8"  button 1002 \"実行(F12)\""),
        U8(u8"step 1: dialog 130"),
        U8(u8"step 2: set 1016 12"),
        U8(u8"step 3: set 1016 x"),
        U8(u8"step 3 not done: the edit takes digits only"),
        U8(u8"step 4: set 1015 \"Z:\\out put.xml\""),
        U8(u8"step 5: check 1021"),
        U8(u8"step 6: radio 1020"),
        U8(u8"step 7: row 1030 1 on"),
        U8(u8"step 8: rclick 1030"),
        U8(u8"step 9: key F12"),
        U8(u8"message \"決算書\" warning ok \"集計期間に誤りがあります。<LF><LF>再設定してください。\" -> ok "
           u8"(step 10)"),
        U8(u8"step 11: click 1002"),
        U8(u8"dialog 130 closed 1002"),
    };
    EXPECT_EQ(host.Lines(), expected);
}

// A picture is the file of its name beside the program: its size from the
// BMP header, or why the control shows none.
TEST(ScriptedHost, TellsThePictureAControlShowsOrWhyItShowsNone)
{
    testsupport::LedgoraEnv env;
    // The pictures are looked up in this folder only while `SetProgramFolderForTests` points
    // there. It is reset after `DialogOpened` so later tests do not see it.
    const std::filesystem::path program = env.root() / "program";
    std::filesystem::create_directories(program);
    layer::SetProgramFolderForTests(program);
    // 3 x 2 pixels, bottom-up, and one 5 x 4 top-down (a negative height).
    auto bmpHeader = [](int32_t width, int32_t height) {
        std::string bytes = "BM";
        bytes.resize(54, '\0');
        bytes[14] = 40;
        for (int i = 0; i < 4; ++i) {
            bytes[18 + i] = static_cast<char>(static_cast<uint32_t>(width) >> (8 * i));
            bytes[22 + i] = static_cast<char>(static_cast<uint32_t>(height) >> (8 * i));
        }
        return bytes;
    };
    testsupport::WriteFileBytes(program / "Wide.bmp", bmpHeader(3, 2));
    testsupport::WriteFileBytes(program / "Down.bmp", bmpHeader(5, -4));
    // Text.bmp does not start with the BMP signature and Short.bmp is shorter than the header, so
    // both are "unreadable". A folder named like a picture counts as "missing", the same as
    // Gone.bmp, which is never written.
    testsupport::WriteFileBytes(program / "Text.bmp", "not a picture");
    testsupport::WriteFileBytes(program / "Short.bmp", "BM\x36");
    std::filesystem::create_directories(program / "Folder.bmp");

    testsupport::ScriptHost host(u8"");
    FakeDialog dialog(103, "x");
    const std::pair<const char*, const char*> pictures[] = {
        {"Wide.bmp", "3x2"},       {"Down.bmp", "5x4"},        {"Gone.bmp", "missing"},
        {"Folder.bmp", "missing"}, {"Text.bmp", "unreadable"}, {"Short.bmp", "unreadable"},
    };
    // The statics take ids 100 to 105 in table order, and the button takes the next id, 106. The
    // expected lines rebuild the same numbering.
    int id = 100;
    for (const auto& [name, words] : pictures)
        ASSERT_TRUE(layer::SetWindowImage(dialog.Add(WC_STATIC, id++, SS_BITMAP), name));
    ASSERT_TRUE(layer::SetWindowImage(dialog.Add(WC_BUTTON, id, BS_PUSHBUTTON), "Wide.bmp"));
    host.DialogOpened(dialog, true);
    layer::SetProgramFolderForTests({});

    Lines expected = {U8(u8"dialog 103 \"x\" opened")};
    id = 100;
    // The picture line sits one level below its control. Down.bmp's negative (top-down) height is
    // reported as the positive 4.
    for (const auto& [name, words] : pictures) {
        expected.push_back("  static " + std::to_string(id++) + " \"\"");
        expected.push_back(std::string("    picture \"") + name + "\" " + words);
    }
    expected.push_back("  button " + std::to_string(id) + " \"\"");
    expected.push_back("    picture \"Wide.bmp\" 3x2");
    EXPECT_EQ(host.Lines(), expected);
}

// A static's standard icon is written by its name below the static; a
// static without one shows nothing there.
TEST(ScriptedHost, TellsTheStandardIconAStaticShows)
{
    testsupport::ScriptHost host(u8"");
    FakeDialog dialog(101, "x");
    // Standard icons set with STM_SETICON are written by name on a line below the static; static
    // 106 never gets an icon and has no such line.
    SendMessageA(dialog.Add(WC_STATIC, 104, SS_ICON), STM_SETICON,
                 LoadIconA(HINSTANCE(), IDI_INFORMATION).value, 0);
    SendMessageA(dialog.Add(WC_STATIC, 105, SS_ICON), STM_SETICON, LoadIconA(HINSTANCE(), IDI_WARNING).value,
                 0);
    dialog.Add(WC_STATIC, 106, SS_ICON);
    host.DialogOpened(dialog, true);
    EXPECT_EQ(host.Lines(),
              (Lines{U8(u8"dialog 101 \"x\" opened"), "  static 104 \"\"", "    icon information",
                     "  static 105 \"\"", "    icon warning", "  static 106 \"\""}));
}

TEST(ScriptedHost, DialogWithoutStepsGetsEscThenCloseThenIsEnded)
{
    testsupport::LedgoraEnv env;
    struct Case {
        bool swallowEsc;
        bool swallowClose;
        Lines notes;
    };
    // With no steps, the host first sends Esc, then a close, then `ForceEnd` with IDCANCEL, which
    // is written as "ended 2". Each attempt adds a note, and the host stops at the first one the
    // dialog honours.
    const Case cases[] = {
        {false, false, {"dialog 5 unanswered: Esc"}},
        {true, false, {"dialog 5 unanswered: Esc", "dialog 5 unanswered: close"}},
        {true,
         true,
         {"dialog 5 unanswered: Esc", "dialog 5 unanswered: close", "dialog 5 unanswered: ended 2"}},
    };
    for (const Case& c : cases) {
        // The number of expected notes differs for each case, so it is enough to tell the cases
        // apart in a failure.
        SCOPED_TRACE(c.notes.size());
        testsupport::ScriptHost host(u8"");
        FakeDialog dialog(5, "x");
        dialog.swallowEsc = c.swallowEsc;
        dialog.swallowClose = c.swallowClose;
        host.RunModal(dialog);
        EXPECT_EQ(dialog.result, IDCANCEL);
        EXPECT_EQ(host.Lines(), c.notes);
    }
}

TEST(ScriptedHost, StepsForAnotherDialogCancelThisOneAndWaitForTheirs)
{
    testsupport::LedgoraEnv env;
    // The first step names dialog 131, so dialog 130 finds no step for itself. It is escaped as
    // unanswered, and both steps stay for the 131 that follows.
    testsupport::ScriptHost host(u8"dialog 131\nclick 1\n");
    {
        FakeDialog dialog(130, "x");
        host.RunModal(dialog);
        EXPECT_EQ(dialog.result, IDCANCEL);
    }
    FakeDialog next(131, "y");
    next.Add(WC_BUTTON, 1, BS_PUSHBUTTON, "OK");
    next.onCommand = [&next](int id) { next.End(id); };
    host.RunModal(next);
    EXPECT_EQ(next.result, 1);
    EXPECT_EQ(host.Lines(), (Lines{U8(u8"dialog 130 unanswered: Esc"), U8(u8"step 1: dialog 131"),
                                   U8(u8"step 2: click 1")}));
}

// A wait below a dialog line is the dialog's: it stays open while it waits
// and takes its next step afterwards, whether the file came or the time ran
// out; below a frame line the same words are the frame's.
TEST(ScriptedHost, ADialogWaitsForAFileAndGoesOn)
{
    testsupport::LedgoraEnv env;
    testsupport::WriteFileBytes(env.tmp() / "go", "");
    // The script names files in the Windows form, with a "Z:" prefix and backslashes; the
    // transcript echoes the path exactly as the script wrote it.
    std::string there = "Z:" + (env.tmp() / "go").string();
    std::string missing = "Z:" + (env.tmp() / "never").string();
    for (char& c : there) c = c == '/' ? '\\' : c;
    for (char& c : missing) c = c == '/' ? '\\' : c;
    // The first wait has no timeout and finds its file at once. The second gives 1 second, runs
    // out, and is reported not done. Either way the dialog stays open and step 4 still runs.
    std::string script = "dialog 131\nwait file " + there + "\nwait file " + missing + " 1\nclick 1\n";
    testsupport::ScriptHost host(std::u8string(script.begin(), script.end()));
    FakeDialog dialog(131, "y");
    dialog.Add(WC_BUTTON, 1, BS_PUSHBUTTON, "OK");
    dialog.onCommand = [&dialog](int id) { dialog.End(id); };
    host.RunModal(dialog);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(host.Lines(),
              (Lines{"step 1: dialog 131", "step 2: wait file " + there,
                     "step 2: file \"" + there + "\" found", "step 3: wait file " + missing + " 1",
                     "step 3 not done: no file \"" + missing + "\" after 1 s", "step 4: click 1"}));

    // A wait before any dialog line is the frame's. After `dialog 5` it is the dialog's, and after
    // `frame` it is the frame's again.
    auto parsed = ui::ParseScript(u8"wait file D:\\a\ndialog 5\nwait file D:\\b\nframe\nwait file D:\\c\n");
    ASSERT_EQ(parsed.steps.size(), 5u);
    EXPECT_TRUE(ui::IsFrameStep(parsed.steps[0]));
    EXPECT_FALSE(ui::IsFrameStep(parsed.steps[2]));
    EXPECT_TRUE(ui::IsFrameStep(parsed.steps[4]));
}

TEST(ScriptedHost, StepsOnHiddenDisabledOrMissingControlsAreNotDone)
{
    testsupport::LedgoraEnv env;
    // Each step fails for a different reason: control 7 is hidden, 8 is disabled, 9 does not
    // exist, 10 is a button given a `set`, and 11 is a static given a `click`.
    testsupport::ScriptHost host(u8"click 7\nclick 8\nclick 9\nset 10 a\nclick 11\n");
    FakeDialog dialog(1, "x");
    ShowWindow(dialog.Add(WC_BUTTON, 7, 0, "a"), SW_HIDE);
    dialog.Add(WC_BUTTON, 8, WS_DISABLED, "b");
    dialog.Add(WC_BUTTON, 10, 0, "c");
    dialog.Add(WC_STATIC, 11, 0, "d");
    host.RunModal(dialog);
    // None of the refused clicks sends WM_COMMAND. With the steps used up, the dialog is still
    // open, so the host escapes it as unanswered.
    EXPECT_TRUE(dialog.commands.empty());
    Lines expected = {U8(u8"step 1: click 7"),         U8(u8"step 1 not done: control 7 is hidden"),
                      U8(u8"step 2: click 8"),         U8(u8"step 2 not done: control 8 is disabled"),
                      U8(u8"step 3: click 9"),         U8(u8"step 3 not done: no control 9"),
                      U8(u8"step 4: set 10 a"),        U8(u8"step 4 not done: not an edit"),
                      U8(u8"step 5: click 11"),        U8(u8"step 5 not done: not a button"),
                      U8(u8"dialog 1 unanswered: Esc")};
    EXPECT_EQ(host.Lines(), expected);
}

TEST(ScriptedHost, AnswersMessageBoxesInOrderOrByText)
{
    testsupport::LedgoraEnv env;
    // Only step 1 carries a text, so it waits until a box containing 同名 appears. The other two
    // steps take the next boxes in order.
    testsupport::ScriptHost host(u8"answer yes 同名\nanswer no\nanswer yes\n");
    // The first box does not contain the text: unanswered, and the step waits.
    EXPECT_EQ(MessageBoxA(HWND(), "フォルダは存在しません。", "決算書", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(HWND(), "同名のファイルが存在します。", "決算書", MB_YESNO | MB_ICONQUESTION),
              IDYES);
    // "no" on an OK box: the step is used up, the box gets what closing it gives.
    EXPECT_EQ(MessageBoxA(HWND(), "終了しました。", "決算書", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND),
              IDOK);
    // A box with no icon flag is written as "plain".
    EXPECT_EQ(MessageBoxA(HWND(), "保存しますか？", "事業概況書", MB_YESNOCANCEL), IDYES);
    // All three steps are used by now, so this box is unanswered and gets cancel, just as the
    // first yes/no box got no.
    EXPECT_EQ(MessageBoxA(HWND(), "b", "c", MB_OKCANCEL | MB_ICONWARNING), IDCANCEL);
    Lines expected = {
        U8(u8"message \"決算書\" question yesno \"フォルダは存在しません。\" -> no (unanswered)"),
        U8(u8"message \"決算書\" question yesno \"同名のファイルが存在します。\" -> yes (step 1)"),
        U8(u8"message \"決算書\" information ok setforeground \"終了しました。\" -> ok (step 2 has no such "
           u8"button)"),
        U8(u8"message \"事業概況書\" plain yesnocancel \"保存しますか？\" -> yes (step 3)"),
        U8(u8"message \"c\" warning okcancel \"b\" -> cancel (unanswered)"),
    };
    EXPECT_EQ(host.Lines(), expected);
}

TEST(ScriptedHost, MatchTextNeverMatchesInsideADoubleByteCharacter)
{
    testsupport::LedgoraEnv env;
    // "\\" is the second byte of 表 (0x95 0x5C): it must not match there.
    testsupport::ScriptHost host(u8"answer yes \\\n");
    EXPECT_EQ(MessageBoxA(HWND(), "表", "c", MB_YESNO), IDNO);
    // Here a real backslash follows 表, so the text matches and the step that waited since the
    // first box answers yes.
    EXPECT_EQ(MessageBoxA(HWND(), "表\\", "c", MB_YESNO), IDYES);
}

TEST(ScriptedHost, AnswersFileDialogsAndMenus)
{
    testsupport::LedgoraEnv env;
    testsupport::ScriptHost host(u8"file Z:\\tmp\\out.xml\nfile cancel\nmenu 2\nmenu 9\nmenu none\n");
    ui::FileDialogRequest save;
    save.title = "保存ファイルを指定";
    save.initialFolder = "Z:\\tmp\\";
    save.fileName = "*.xml";
    save.defaultExtension = "XML";
    save.filter = "Xml Files (*.xml)|*.xml||";
    // These four flag bits are written by name, joined with "|", in the order of their bit values.
    save.flags = 0x4 | 0x8 | 0x800 | 0x1000;
    auto first = host.FileDialog(save);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.path, "Z:\\tmp\\out.xml");
    // The second `file` step is "cancel", so the same request now comes back not ok.
    EXPECT_FALSE(host.FileDialog(save).ok);

    ui::MenuRequest menu;
    menu.items = {{1, "デフォルトのチェック状態に戻す", 0}, {2, "表示されている科目を全てチェック", 0}};
    // `menu 2` names an item, so its command 2 is returned. `menu 9` names no command of this menu
    // and still uses up its step, returning 0 like `menu none`. The fourth call finds no step left
    // and is unanswered.
    EXPECT_EQ(host.PopupMenu(menu), 2u);
    EXPECT_EQ(host.PopupMenu(menu), 0u);
    EXPECT_EQ(host.PopupMenu(menu), 0u);
    EXPECT_EQ(host.PopupMenu(menu), 0u);
    // Every step is used, so this file dialog is unanswered and is written as cancel.
    EXPECT_FALSE(host.FileDialog(save).ok);

    std::string file =
        U8(u8"file save \"保存ファイルを指定\" folder \"Z:\\tmp\\\" name \"*.xml\" ext \"XML\" filter "
           u8"\"Xml Files (*.xml)|*.xml||\" flags hidereadonly|nochangedir|pathmustexist|filemustexist -> ");
    std::string items =
        U8(u8"menu 1 \"デフォルトのチェック状態に戻す\" | 2 \"表示されている科目を全てチェック\" -> ");
    Lines expected = {file + U8(u8"\"Z:\\tmp\\out.xml\" (step 1)"),
                      file + U8(u8"cancel (step 2)"),
                      items + U8(u8"2 (step 3)"),
                      items + U8(u8"none (step 4 names no command of the menu)"),
                      items + U8(u8"none (step 5)"),
                      items + U8(u8"none (unanswered)"),
                      file + U8(u8"cancel (unanswered)")};
    EXPECT_EQ(host.Lines(), expected);
}

TEST(ScriptedHost, SummarisesProgressWindows)
{
    testsupport::LedgoraEnv env;
    testsupport::ScriptHost host(u8"");
    FakeDialog progress(131, "集計中");
    // Both bars are written at opening with their initial 0 in the range 0 to 100, before any
    // message changes them.
    HWND main = progress.Add(PROGRESS_CLASS, 1016, 0);
    HWND pulse = progress.Add(PROGRESS_CLASS, 1017, 0);
    host.DialogOpened(progress, false);
    SendMessageA(main, PBM_SETRANGE, 0, MAKELPARAM(0, 300));
    SendMessageA(main, PBM_SETSTEP, 1, 0);
    SendMessageA(main, PBM_SETPOS, 0, 0);
    for (int v = 0; v <= 250; ++v) {
        if (v % 100 == 0)
            SetWindowTextA(progress.Window(), v == 0 ? "集計中 0％" : v == 100 ? "集計中 1％" : "集計中 2％");
        SendMessageA(main, PBM_DELTAPOS, 1, 0);
        SendMessageA(pulse, PBM_SETRANGE, 0, MAKELPARAM(0, 5));
        SendMessageA(pulse, PBM_SETPOS, 0, 0);
        for (int i = 0; i < 2; ++i) {
            SendMessageA(pulse, PBM_DELTAPOS, 1, 0);
            BringWindowToTop(progress.Window());
            SetForegroundWindow(progress.Window());
        }
        // 251 iterations of two foregrounds and two bring-to-tops give the 502 counts in the
        // closing line; the 251 UpdateWindow calls give "updates 251".
        UpdateWindow(progress.Window());
    }
    host.DialogClosed(progress, 1);
    // Main bar: range, step, position, then 251 steps; the activity bar:
    // per value a range, a position and two steps, 251 * 4 changes.
    Lines expected = {
        U8(u8"dialog 131 \"集計中\" opened modeless"),
        U8(u8"  progress 1016 0 of 0-100"),
        U8(u8"  progress 1017 0 of 0-100"),
        U8(u8"progress 131 1016 first 0 of 0-300"),
        U8(u8"caption 131 \"集計中 0％\" 1016=0 1017=0"),
        U8(u8"progress 131 1017 first 0 of 0-5"),
        U8(u8"caption 131 \"集計中 1％\" 1016=100 1017=2"),
        U8(u8"caption 131 \"集計中 2％\" 1016=200 1017=2"),
        U8(u8"progress 131 1016 last 251 of 0-300 changes 254"),
        U8(u8"progress 131 1017 last 2 of 0-5 changes 1004"),
        U8(u8"dialog 131 closed 1 foreground 502 top 502 updates 251"),
    };
    EXPECT_EQ(host.Lines(), expected);
}

TEST(ScriptedHost, WritesWhatWasDoneToForeignWindowsAndByOtherProcesses)
{
    // Built directly with an empty script and an empty transcript path; only the lines kept in
    // memory are checked.
    ui::ScriptedHost host({}, "");
    // The handle is built from (7 << 16) | 1, and the transcript writes it in decimal as 458753.
    HWND caller(static_cast<uint32_t>((7u << 16) | 1u));
    auto event = [caller](layer::WindowChange change, layer::CallOrigin origin) {
        layer::WindowEvent e;
        e.change = change;
        e.origin = origin;
        e.window = caller;
        return e;
    };
    using C = layer::WindowChange;
    using O = layer::CallOrigin;
    host.WindowChanged(event(C::Disabled, O::ToForeign));
    host.WindowChanged(event(C::Foreground, O::ToForeign));
    auto post = event(C::Posted, O::ToForeign);
    post.value = 1025;
    // wParam is written unsigned, so all bits set appear as 4294967295.
    post.wParam = 0xFFFFFFFFu;
    post.lParam = 2;
    host.WindowChanged(post);
    auto failed = event(C::Enabled, O::ToForeign);
    // A failed change adds "failed" and the error number after the change word.
    failed.succeeded = false;
    failed.error = 1400;
    host.WindowChanged(failed);
    // A change from another process is written as "incoming window" with a past-tense verb, not as
    // "foreign".
    host.WindowChanged(event(C::Disabled, O::FromForeign));
    auto refused = event(C::Refused, O::FromForeign);
    // For a refused private message, the transcript writes the message number carried in wParam.
    refused.value = layer::RefusedPrivateMessage;
    refused.wParam = 25031;
    host.WindowChanged(refused);
    Lines expected = {U8(u8"foreign 458753 disable"),
                      U8(u8"foreign 458753 foreground"),
                      U8(u8"foreign 458753 post 1025 4294967295 2"),
                      U8(u8"foreign 458753 enable failed 1400"),
                      U8(u8"incoming window 458753 disabled"),
                      U8(u8"refused message with pointers 25031")};
    EXPECT_EQ(host.Lines(), expected);
}

TEST(ScriptedHost, TranscriptFileIsUtf8OneLinePerEventWithUnusedStepsAtTheEnd)
{
    testsupport::LedgoraEnv env;
    auto path = env.root() / "transcript.txt";
    {
        // The host is scoped to the block, so the file is complete when it is read below. The box
        // takes step 1, and step 2 is never reached, so it is listed as unused at the end.
        testsupport::ScriptHost host(u8"answer ok\nclick 5\n", path.string());
        MessageBoxA(HWND(), "出力が終了しました。\n\n終了します。", "決算書", MB_ICONINFORMATION);
    }
    EXPECT_EQ(
        testsupport::ReadFileBytes(path),
        U8(u8"message \"決算書\" information ok \"出力が終了しました。<LF><LF>終了します。\" -> ok (step 1)\n"
           u8"unused step 2: click 5\n"));
}

TEST(ScriptedHost, FromEnvironmentRefusesABadScriptAndAnswersNothing)
{
    testsupport::LedgoraEnv env;
    auto script = env.root() / "script.txt";
    auto transcript = env.root() / "transcript.txt";
    testsupport::WriteFileBytes(script, "answer yes\nanswer maybe\n");
    testsupport::ScopedEnv scriptVariable("LEDGORA_UI_SCRIPT", script.string());
    testsupport::ScopedEnv transcriptVariable("LEDGORA_UI_TRANSCRIPT", transcript.string());
    auto host = ui::ScriptedHost::FromEnvironment();
    ui::ScopedHost use(*host);
    EXPECT_EQ(MessageBoxA(HWND(), "t", "c", MB_YESNO), IDNO);
    EXPECT_EQ(host->Lines(), (Lines{U8(u8"script error line 2: answer takes ok, cancel, yes or no: maybe"),
                                    U8(u8"message \"c\" plain yesno \"t\" -> no (unanswered)")}));
    // The parse error is written as a "script error" line, but it does not mark the host failed.
    EXPECT_FALSE(host->Failed()) << "a refused script only answers nothing";
}

TEST(ScriptedHost, FromEnvironmentReportsAScriptItCannotReadAndFails)
{
    testsupport::LedgoraEnv env;
    const struct {
        const char* label;
        std::filesystem::path script;
        const char* why;
    } cases[] = {
        {"a folder", env.root().path(), "Is a directory"},
        {"missing", env.root() / "none.txt", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::ScopedEnv scriptVariable("LEDGORA_UI_SCRIPT", c.script.string());
        // The transcript variable is unset here, so only the in-memory lines are checked.
        testsupport::ScopedEnv transcriptVariable("LEDGORA_UI_TRANSCRIPT", std::nullopt);
        std::unique_ptr<ui::ScriptedHost> host;
        // A folder or a missing script file does not throw. The host is built, marked failed,
        // records the reason given for the failed read, and still leaves every box unanswered.
        ASSERT_NO_THROW(host = ui::ScriptedHost::FromEnvironment());
        EXPECT_TRUE(host->Failed());
        ui::ScopedHost use(*host);
        EXPECT_EQ(MessageBoxA(HWND(), "t", "c", MB_OKCANCEL), IDCANCEL);
        EXPECT_EQ(host->Lines(), (Lines{"script error cannot read " + c.script.string() + ": " + c.why,
                                        U8(u8"message \"c\" plain okcancel \"t\" -> cancel (unanswered)")}));
    }
}

}  // namespace
