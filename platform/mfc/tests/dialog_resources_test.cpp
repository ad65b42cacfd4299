// The dialog template registry: registrations last for their scope and the
// newer template of an id wins.
#include <gtest/gtest.h>

#include <mfc/resources.h>
#include <win32/window.h>

namespace dialog_resources_test {

namespace {

const layer::DialogControlResource Controls[] = {{1016, "Edit", "", 0, 0, 0, 10, 10}};
const layer::DialogResource Old[] = {{130, "old", WS_POPUP, "", 9, 0, 0, 10, 10, Controls}};
const layer::DialogResource New[] = {{130, "new", WS_POPUP, "", 9, 0, 0, 10, 10, {}}};
const layer::StringResource Strings[] = {{1, "25.00.00"}};

TEST(DialogResources, RegistrationLastsForItsScopeAndTheNewerTemplateWins)
{
    EXPECT_EQ(layer::FindDialogResource(130), nullptr);
    {
        layer::ResourceRegistration program(Strings, Old);
        ASSERT_NE(layer::FindDialogResource(130), nullptr);
        EXPECT_STREQ(layer::FindDialogResource(130)->caption, "old");
        EXPECT_EQ(layer::FindDialogResource(130)->controls.size(), 1u);
        EXPECT_EQ(layer::FindStringResource(1), "25.00.00");
        {
            layer::ResourceRegistration test({}, New);
            EXPECT_STREQ(layer::FindDialogResource(130)->caption, "new");
            layer::UnregisterDialogTable(Old);
            EXPECT_STREQ(layer::FindDialogResource(130)->caption, "new") << "only its own registration goes";
        }
        EXPECT_EQ(layer::FindDialogResource(130), nullptr);
    }
    EXPECT_EQ(layer::FindStringResource(1), std::nullopt);
}

}  // namespace

}  // namespace dialog_resources_test
