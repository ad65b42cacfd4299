// Pictures the program shows: a bitmap static's and a logo button's file
// beside the program, painted at its own size; none, and no text in its
// place, when the file is missing or no BMP.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <mfc/afx.h>
#include <testsupport/temp_env.h>
#include <win32/module.h>

#include "qt_test_support.h"

namespace pictures_test {
namespace {

using namespace qttest;

constexpr UINT kPictureTemplate = 160;
constexpr UINT kPictureBitmap = 161;
constexpr int kPicture = 100;
constexpr int kLogo = 124;

const layer::DialogControlResource kControls[] = {
    {kPicture, "Static", "#161", SS_BITMAP, 7, 7, 48, 48},
    {kLogo, "Button", "", BS_PUSHBUTTON, 60, 7, 80, 24},
};
const layer::DialogResource kDialogs[] = {
    {kPictureTemplate, "絵", WS_POPUP | WS_CAPTION, "ＭＳ Ｐゴシック", 9, 0, 0, 150, 62, kControls},
};
const layer::BitmapResource kBitmaps[] = {{kPictureBitmap, "Logo.bmp"}};

// A 2 x 2 BMP, bottom-up, one red pixel at the top left.
std::string TwoByTwo()
{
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
    layer::ResourceRegistration own({}, kDialogs, kBitmaps);
    const std::filesystem::path program = env.root() / "program";
    std::filesystem::create_directories(program);
    layer::SetProgramFolderForTests(program);
    struct Case {
        const char* file;  // the bytes of Logo.bmp, none when null
        bool shown;
    };
    const std::string bmp = TwoByTwo();
    const Case cases[] = {{bmp.c_str(), true}, {nullptr, false}, {"not a picture", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? "file" : "no file");
        std::filesystem::remove(program / "Logo.bmp");
        if (c.file) testsupport::WriteFileBytes(program / "Logo.bmp", c.shown ? bmp : std::string(c.file));
        auto host = ui::qt::QtHost::ForSteps({}, false);
        ui::ScopedHost use(*host);
        CDialog dialog(kPictureTemplate);
        ASSERT_TRUE(dialog.Create(kPictureTemplate, nullptr));
        ASSERT_TRUE(layer::SetWindowImage(::GetDlgItem(dialog.m_hWnd, kLogo), "Logo.bmp"));
        dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(host->SavePicture(dialog.m_hWnd, (env.tmp() / "pictures.png").string()));

        auto* label = qobject_cast<QLabel*>(WidgetOf(dialog, kPicture));
        auto* button = qobject_cast<QPushButton*>(WidgetOf(dialog, kLogo));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(label->text(), QString());
        const QPixmap picture = label->pixmap();
        EXPECT_EQ(picture.isNull(), !c.shown);
        EXPECT_EQ(button->icon().isNull(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(picture.size(), QSize(2, 2));
            EXPECT_EQ(picture.toImage().pixelColor(0, 0), QColor(Qt::red));
            EXPECT_EQ(button->iconSize(), QSize(2, 2));
        }
        EXPECT_EQ(host->LayoutProblems(dialog.m_hWnd), std::vector<std::string>{});
        dialog.DestroyWindow();
    }
    layer::SetProgramFolderForTests({});
}

}  // namespace
}  // namespace pictures_test
