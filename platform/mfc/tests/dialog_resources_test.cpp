// The dialog template registry: registrations last for their scope and the
// newer template of an id wins; a bitmap static of a template shows its
// registered picture.
#include <gtest/gtest.h>

#include <mfc/afx.h>
#include <mfc/resources.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/controls.h>
#include <win32/window.h>
#include <win32/window_host.h>

namespace dialog_resources_test {

namespace {

// Old carries one Edit control and New none, both under id 130, so the caption and control count
// tell them apart.
const layer::DialogControlResource Controls[] = {{1016, "Edit", "", 0, 0, 0, 10, 10}};
const layer::DialogResource Old[] = {{130, "old", WS_POPUP, "", 9, 0, 0, 10, 10, Controls}};
const layer::DialogResource New[] = {{130, "new", WS_POPUP, "", 9, 0, 0, 10, 10, {}}};
const layer::StringResource Strings[] = {{1, "25.00.00"}};

TEST(DialogResources, RegistrationLastsForItsScopeAndTheNewerTemplateWins)
{
    EXPECT_EQ(layer::FindDialogResource(130), nullptr);
    {
        // Registers the string and dialog tables for this scope and unregisters them when it ends.
        layer::ResourceRegistration program(Strings, Old);
        ASSERT_NE(layer::FindDialogResource(130), nullptr);
        EXPECT_STREQ(layer::FindDialogResource(130)->caption, "old");
        EXPECT_EQ(layer::FindDialogResource(130)->controls.size(), 1u);
        EXPECT_EQ(layer::FindStringResource(1), "25.00.00");
        {
            layer::ResourceRegistration test({}, New);
            EXPECT_STREQ(layer::FindDialogResource(130)->caption, "new");
            // New holds id 130, so taking Old out leaves New in place.
            layer::UnregisterDialogTable(Old);
            EXPECT_STREQ(layer::FindDialogResource(130)->caption, "new") << "only its own registration goes";
        }
        // When New's scope ends, id 130 is empty rather than back to Old, since Old was already
        // taken out above.
        EXPECT_EQ(layer::FindDialogResource(130), nullptr);
    }
    // The strings leave with the outer registration.
    EXPECT_EQ(layer::FindStringResource(1), std::nullopt);
}

// A picture is expected only for an SS_BITMAP control whose text is '#' followed by the digits of
// a registered bitmap id. Every other control here expects an empty image.
const layer::DialogControlResource Pictures[] = {
    {100, "Static", "#104", SS_BITMAP, 0, 0, 10, 10},
    {101, "Static", "#105", SS_BITMAP, 0, 0, 10, 10},  // not registered
    {102, "Static", "104", SS_BITMAP, 0, 0, 10, 10},   // no resource name
    {103, "Static", "#104", SS_LEFT, 0, 0, 10, 10},    // a text, not a picture
    {104, "Static", "#1x4", SS_BITMAP, 0, 0, 10, 10},
};
const layer::DialogResource PictureDialog[] = {{140, "", WS_POPUP, "", 9, 0, 0, 50, 50, Pictures}};
const layer::BitmapResource Bitmaps[] = {{104, "Version.bmp"}};

TEST(DialogResources, ABitmapStaticShowsItsRegisteredPicture)
{
    testsupport::LedgoraEnv env;
    testsupport::ScriptHost host;
    layer::ResourceRegistration program({}, PictureDialog, Bitmaps);
    CDialog dialog(140);
    ASSERT_TRUE(dialog.Create(140));
    const std::pair<int, const char*> expected[] = {
        {100, "Version.bmp"}, {101, ""}, {102, ""}, {103, ""}, {104, ""}};
    for (const auto& [id, image] : expected) {
        SCOPED_TRACE(id);
        // The control is looked up by id in the created dialog, and its window state carries the
        // image it shows.
        auto state = layer::GetWindowState(::GetDlgItem(dialog.m_hWnd, id));
        ASSERT_TRUE(state);
        EXPECT_EQ(state->image, image);
    }
}

}  // namespace

}  // namespace dialog_resources_test
