// The layout checks over every template of every deliverable
// (deliverable_dialogs.cpp): what the Qt host shows of each must have no
// control outside the dialog, no overlap the template lacks, no character
// the font lacks, no text cut, and Tab in the template's order.
#include <gtest/gtest.h>

#include <testsupport/temp_env.h>

#include "dialog_pictures.h"

namespace {

class QtEnd : public ::testing::Environment {
public:
    void TearDown() override { ui::qt::ShutDownQt(); }
};
const auto* const kQtEnd = ::testing::AddGlobalTestEnvironment(new QtEnd);

TEST(DeliverableDialogs, EveryTemplateIsLaidOutWhole)
{
    testsupport::LedgoraEnv env;
    int checked = 0;
    for (const pictures::DeliverableDialogs& deliverable : pictures::AllDeliverables()) {
        for (bool samples : {false, true}) {
            pictures::ForEachDialog(
                deliverable, samples,
                [&](ui::qt::QtHost& host, const layer::DialogResource& resource, HWND dialog) {
                    SCOPED_TRACE(deliverable.name + " " + std::to_string(resource.id) +
                                 (samples ? " with samples" : ""));
                    EXPECT_EQ(host.LayoutProblems(dialog), std::vector<std::string>{});
                    ++checked;
                });
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
