// Pictures the program shows: a bitmap static's and a logo button's file
// beside the program, painted at its own size; none, and no text in its
// place, when the file is missing or no BMP; an icon static's standard
// icon, as the style draws it; and the splash window with its picture, from
// its making to its end.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <mfc/afx.h>
#include <testsupport/temp_env.h>
#include <win32/cursor.h>
#include <win32/module.h>

#include "qt_test_support.h"

namespace pictures_test {
namespace {

using namespace qttest;

// Template and control ids used only by this file's tests and registered through kDialogs below;
// kList comes from the shared support.
constexpr UINT kPictureTemplate = 160;
constexpr UINT kPictureBitmap = 161;
constexpr int kPicture = 100;
constexpr int kLogo = 124;

// The "#161" text on the SS_BITMAP static names bitmap resource 161, which kBitmaps maps to
// Logo.bmp. The logo button has no text, and its picture is set at run time.
const layer::DialogControlResource kControls[] = {
    {kPicture, "Static", "#161", SS_BITMAP, 7, 7, 48, 48},
    {kLogo, "Button", "", BS_PUSHBUTTON, 60, 7, 80, 24},
};
constexpr UINT kIconTemplate = 163;
constexpr int kIcon = 104;
// An icon static with no text; the test sends its icon with STM_SETICON, or sends none.
const layer::DialogControlResource kIconControls[] = {
    {kIcon, "Static", "", SS_ICON, 10, 10, 20, 20},
};
constexpr UINT kListTemplate = 162;
const layer::DialogControlResource kListControls[] = {
    {kList, "SysListView32", "", WS_BORDER | WS_TABSTOP, 7, 7, 226, 60},
};
const layer::DialogResource kDialogs[] = {
    {kPictureTemplate, "絵", WS_POPUP | WS_CAPTION, "ＭＳ Ｐゴシック", 9, 0, 0, 150, 62, kControls},
    {kListTemplate, "一覧", WS_POPUP | WS_CAPTION, "ＭＳ Ｐゴシック", 9, 0, 0, 240, 74, kListControls},
    {kIconTemplate, "印", WS_POPUP | WS_CAPTION, "ＭＳ Ｐゴシック", 9, 0, 0, 80, 40, kIconControls},
};
const layer::BitmapResource kBitmaps[] = {{kPictureBitmap, "Logo.bmp"}};

// A 2 x 2 BMP, bottom-up, one red pixel at the top left.
std::string TwoByTwo()
{
    // The bytes come from Qt's own BMP writer through a temporary file, which is removed once
    // read. A white image with one red pixel lets the tests check both size and orientation.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::red);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pictures_test.bmp";
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

using Pictures = QtTest;

TEST_F(Pictures, ABitmapStaticAndALogoButtonShowTheirFileBesideTheProgram)
{
    // Makes this file's templates and the Logo.bmp bitmap known before any dialog is created.
    layer::ResourceRegistration own({}, kDialogs, kBitmaps);
    const std::filesystem::path program = env.root() / "program";
    std::filesystem::create_directories(program);
    // Logo.bmp is looked up in a fresh folder under env.root(); the folder is set back to empty
    // after the loop.
    layer::SetProgramFolderForTests(program);
    struct Case {
        const char* file;  // the bytes of Logo.bmp, none when null
        bool shown;
    };
    const std::string bmp = TwoByTwo();
    // Three cases: a valid BMP that is shown, no file at all, and a text file that is not a BMP
    // and must show nothing.
    const Case cases[] = {{bmp.c_str(), true}, {nullptr, false}, {"not a picture", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? "file" : "no file");
        // The previous case's file is removed first, so the missing-file case really has none.
        std::filesystem::remove(program / "Logo.bmp");
        // The shown case writes bmp itself rather than std::string(c.file). A BMP header holds
        // zero bytes, so building a string from the char pointer would stop at the first one.
        if (c.file) testsupport::WriteFileBytes(program / "Logo.bmp", c.shown ? bmp : std::string(c.file));
        auto host = ui::qt::QtHost::ForSteps({}, false);
        ui::ScopedHost use(*host);
        CDialog dialog(kPictureTemplate);
        ASSERT_TRUE(dialog.Create(kPictureTemplate, nullptr));
        // The button gets its picture by file name at run time, while the static gets its picture
        // from the template's "#161".
        ASSERT_TRUE(layer::SetWindowImage(::GetDlgItem(dialog.m_hWnd, kLogo), "Logo.bmp"));
        dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(host->SavePicture(dialog.m_hWnd, (env.tmp() / "pictures.png").string()));

        auto* label = qobject_cast<QLabel*>(WidgetOf(dialog, kPicture));
        auto* button = qobject_cast<QPushButton*>(WidgetOf(dialog, kLogo));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(button, nullptr);
        // The label's text stays empty in every case, so a missing or bad picture shows no text in
        // its place.
        EXPECT_EQ(label->text(), QString());
        const QPixmap picture = label->pixmap();
        EXPECT_EQ(picture.isNull(), !c.shown);
        EXPECT_EQ(button->icon().isNull(), !c.shown);
        if (c.shown) {
            // The picture is painted at its own 2 x 2 size and is not stretched to the control's
            // 48 x 48 template size.
            EXPECT_EQ(picture.size(), QSize(2, 2));
            EXPECT_EQ(picture.toImage().pixelColor(0, 0), QColor(Qt::red));
            EXPECT_EQ(button->iconSize(), QSize(2, 2));
        }
        // The layout check must find nothing, whether or not a picture is shown.
        EXPECT_EQ(host->LayoutProblems(dialog.m_hWnd), std::vector<std::string>{});
        dialog.DestroyWindow();
    }
    layer::SetProgramFolderForTests({});
}

TEST_F(Pictures, AnIconStaticShowsTheStylesPictureOfItsStandardIcon)
{
    layer::ResourceRegistration own({}, kDialogs, kBitmaps);
    struct Case {
        LPCSTR icon;  // none when null
        QStyle::StandardPixmap drawn;
    };
    // Two standard icons, plus a null case whose drawn value is never read, since only the null
    // check applies to it.
    const Case cases[] = {{IDI_INFORMATION, QStyle::SP_MessageBoxInformation},
                          {IDI_WARNING, QStyle::SP_MessageBoxWarning},
                          {nullptr, QStyle::SP_CustomBase}};
    for (const Case& c : cases) {
        // IDI_* values are resource numbers cast to pointers, so the trace shows that number, or 0
        // for none.
        SCOPED_TRACE(c.icon ? static_cast<int>(reinterpret_cast<uintptr_t>(c.icon)) : 0);
        auto host = ui::qt::QtHost::ForSteps({}, false);
        ui::ScopedHost use(*host);
        CDialog dialog(kIconTemplate);
        ASSERT_TRUE(dialog.Create(kIconTemplate, nullptr));
        // The icon is sent only when the case has one; .value is the handle that LoadIconA gave,
        // passed as wParam.
        if (c.icon)
            ::SendMessageA(::GetDlgItem(dialog.m_hWnd, kIcon), STM_SETICON,
                           LoadIconA(HINSTANCE(), c.icon).value, 0);
        dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(host->SavePicture(dialog.m_hWnd, (env.tmp() / "icon.png").string()));

        auto* label = qobject_cast<QLabel*>(WidgetOf(dialog, kIcon));
        ASSERT_NE(label, nullptr);
        const QPixmap shown = label->pixmap();
        EXPECT_EQ(shown.isNull(), c.icon == nullptr);
        if (c.icon) {
            // The shown size is measured first, and the style's icon is then rendered at that same
            // size and compared pixel for pixel. The label must show a square icon of 17 to 32
            // pixels drawn by the style itself.
            const int size = shown.width();
            EXPECT_EQ(shown.height(), size);
            EXPECT_GT(size, 16);
            EXPECT_LE(size, 32);
            EXPECT_EQ(shown.toImage(),
                      QApplication::style()->standardIcon(c.drawn).pixmap(size, size).toImage());
        }
        EXPECT_EQ(host->LayoutProblems(dialog.m_hWnd), std::vector<std::string>{});
        dialog.DestroyWindow();
    }
}

// The splash stands where the program put it, above the others and
// without a frame, showing its picture (or, without one, the program's
// name), until the program destroys it.
TEST_F(Pictures, TheSplashShowsItsPictureUntilItIsDestroyed)
{
    // The picture file is written once; the second pass names Gone.bmp, which is never written.
    const std::string bmp = TwoByTwo();
    testsupport::WriteFileBytes(env.tmp() / "Splash.bmp", bmp);
    for (bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "picture" : "no picture");
        auto host = ui::qt::QtHost::ForSteps({}, false);
        ui::ScopedHost use(*host);
        layer::WindowRequest request;
        request.className = ui::kSplashWindowClass;
        // The window text is given in CP932; without a picture the label must show it as the same
        // text in UTF-8.
        request.text = Sjis(u8"ルネカ２５ MAX");
        request.style = WS_POPUP | WS_VISIBLE;
        request.exStyle = WS_EX_TOPMOST;
        // The rect runs left, top, right, bottom: 720,370 to 1200,670 gives the 480 x 300 geometry
        // checked below and the saved picture's size.
        request.rect = {720, 370, 1200, 670};
        // The path is in Windows form, with "Z:" before the temporary path and each slash made a
        // backslash, e.g. /tmp/a/Splash.bmp becomes Z:\tmp\a\Splash.bmp; the shown case needs the
        // host to find the file from it.
        request.image = "Z:" + (env.tmp() / (shipped ? "Splash.bmp" : "Gone.bmp")).string();
        std::replace(request.image.begin(), request.image.end(), '/', '\\');
        HWND splash = layer::CreateLayerWindow(request);
        ASSERT_TRUE(splash);

        QWidget* window = WidgetOf(splash);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(window->geometry(), QRect(720, 370, 480, 300));
        // The picture, or the name in its place, is read from the first QLabel child of the splash
        // window.
        auto* shown = window->findChild<QLabel*>();
        ASSERT_NE(shown, nullptr);
        if (shipped) {
            ASSERT_EQ(shown->pixmap().size(), QSize(2, 2));
            EXPECT_EQ(shown->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
        } else {
            EXPECT_TRUE(shown->pixmap().isNull());
            EXPECT_EQ(shown->text(), QString::fromUtf8(u8"ルネカ２５ MAX"));
        }
        ASSERT_TRUE(host->SavePicture(splash, (env.tmp() / "splash.png").string()));
        EXPECT_EQ(QImage(QString::fromStdString((env.tmp() / "splash.png").string())).size(),
                  QSize(480, 300));

        DestroyWindow(splash);
        // Once destroyed, the handle no longer leads to a widget.
        EXPECT_EQ(WidgetOf(splash), nullptr);
    }
}

// A code column the program made as wide as the system's font needs is
// widened to what the host's font and check box need; the last column gives
// the width back, so the list needs no scrolling and no code is cut short.
TEST_F(Pictures, AListColumnTooNarrowForItsCodesTakesWhatTheyNeedFromTheLastColumn)
{
    layer::ResourceRegistration own({}, kDialogs, kBitmaps);
    auto host = ui::qt::QtHost::ForSteps({}, false);
    ui::ScopedHost use(*host);
    CDialog dialog(kListTemplate);
    ASSERT_TRUE(dialog.Create(kListTemplate, nullptr));
    HWND list = ::GetDlgItem(dialog.m_hWnd, kList);
    layer::ListSetExStyle(list, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    // The code column gets 24, too narrow for the host's check box and codes; the name column gets
    // 300.
    layer::ListInsertColumn(list, 0, Sjis(u8"コード"), LVCFMT_LEFT, 24);
    layer::ListInsertColumn(list, 1, Sjis(u8"科目名"), LVCFMT_LEFT, 300);
    for (const char* code : {"4010", "4020"}) {
        const int row = layer::ListInsertRow(list, layer::ListRowCount(list), code);
        layer::ListSetCell(list, row, 1, Sjis(u8"会費収入"));
    }
    dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(host->SavePicture(dialog.m_hWnd, (env.tmp() / "list.png").string()));
    auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(dialog, kList));
    ASSERT_NE(tree, nullptr);
    // sizeHintForColumn is called through QAbstractItemView, where it is public; the call still
    // dispatches to the tree's override.
    EXPECT_GE(tree->columnWidth(0), static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0));
    EXPECT_GT(tree->columnWidth(0), 24);
    // Together the two columns fit the viewport, so the last column gave back what the first took
    // and the list needs no horizontal scrolling.
    EXPECT_LE(tree->columnWidth(0) + tree->columnWidth(1), tree->viewport()->width());
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace pictures_test
