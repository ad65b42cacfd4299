// The export after the conditions: what a written file, a failed one and the
// decimal type's overflow leave, and the order of the tail's steps (the
// remembered conditions, the progress window closed, the goodbye or the
// failure message).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <linkframework/indicator.h>
#include <linkframework/link_run.h>
#include <mfc/resources.h>
#include <win32/window.h>

#include <testsupport/script_host.h>

#include "progress_template.h"

namespace export_step_test {
namespace {

// Makes RunExport callable from the test; RunRoad answers FALSE at once.
class Probe : public ClLinkApp {
public:
    using ClLinkApp::ClLinkApp;
    using ClLinkApp::RunExport;

private:
    BOOL RunRoad() override { return FALSE; }
};

// The writer reports a file, reports none, or throws an int as the decimal type's overflow does.
enum class Writes { File, Nothing, Overflow };

TEST(ExportStep, EndsAsTheFileAndTheTailSay)
{
    // Registers dialog 131, the progress window whose hiding the script host logs.
    layer::ResourceRegistration resources({}, linktest::kProgressDialogs);

    // The steps as they happened: the messages, the window hidden, and
    // "remember" where the conditions were remembered.
    const struct {
        const char* label;
        Writes writes;
        StExportEnd end;
        BOOL result;
        // The completionStatus expected after the run: 0 when the file was written, 2 when not.
        int32_t status;
        std::vector<std::u8string> steps;
    } cases[] = {
        {"the window closed before the goodbye",
         Writes::File,
         {"done"},
         TRUE,
         0,
         {u8"remember", u8"dialog 131 hidden", u8"message \"科目内訳書\" information ok \"done\""}},
        {"the goodbye in the window, then remembered",
         Writes::File,
         {.doneText = "done", .tail = ExportTail::MessageFirst},
         TRUE,
         0,
         {u8"message \"科目内訳書\" information ok \"done\"", u8"remember", u8"dialog 131 hidden"}},
        {"a warning once written, before the tail",
         Writes::File,
         {.doneText = "done",
          .written =
              [](ClIndicator& progress) { MessageBoxA(progress.m_hWnd, "left out", "x", MB_ICONWARNING); }},
         TRUE,
         0,
         {u8"message \"x\" warning ok \"left out\"", u8"remember", u8"dialog 131 hidden",
          u8"message \"科目内訳書\" information ok \"done\""}},
        {"a file not written",
         Writes::Nothing,
         {.doneText = "done",
          .tail = ExportTail::MessageFirst,
          .written = [](ClIndicator&) { ADD_FAILURE() << "not written"; }},
         FALSE,
         2,
         {u8"message \"科目内訳書\" warning ok \"XMLファイルの出力に失敗しました。", u8"dialog 131 hidden"}},
        {"a file not written, the window closed before the message",
         Writes::Nothing,
         {.doneText = "done", .failureTail = ExportTail::CloseFirst},
         FALSE,
         2,
         {u8"dialog 131 hidden", u8"message \"科目内訳書\" warning ok \"XMLファイルの出力に失敗しました。"}},
        {"the decimal type's overflow, the window closed before the message",
         Writes::Overflow,
         {.doneText = "done", .failureTail = ExportTail::CloseFirst},
         FALSE,
         2,
         {u8"dialog 131 hidden", u8"message \"科目内訳書\" warning ok \"XMLファイルの出力に失敗しました。"}},
        {"the decimal type's overflow",
         Writes::Overflow,
         {"done"},
         FALSE,
         2,
         {u8"message \"科目内訳書\" warning ok \"XMLファイルの出力に失敗しました。", u8"dialog 131 hidden"}},
    };
    // By default a success hides the window before the goodbye, and a failure shows its message
    // first. tail MessageFirst and failureTail CloseFirst swap these. The written step runs only
    // after a file was written, before the tail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::ScriptHost host;
        Probe app(kStatementDetailBridge);
        size_t rememberedAt = 0;
        bool remembered = false;
        auto write = [&](ClIndicator&) {
            if (c.writes == Writes::Overflow) throw -1;
            return c.writes == Writes::File;
        };
        // remember writes no host line, so the number of lines at its call marks where it falls.
        auto remember = [&] {
            remembered = true;
            rememberedAt = host.Lines().size();
        };
        EXPECT_EQ(app.RunExport(kStatementDetailProgress, write, remember, c.end), c.result);
        EXPECT_EQ(app.completionStatus, c.status);

        std::vector<std::string> lines = host.Lines();
        // Inserted at that count, remember lands between the lines logged before and after its
        // call.
        if (remembered) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(rememberedAt), "remember");
        std::vector<std::string> steps;
        // Only messages, the window hidden and remember are compared; other host lines are
        // dropped.
        for (const std::string& line : lines)
            if (line.starts_with("message ") || line == "dialog 131 hidden" || line == "remember")
                steps.push_back(line);
        // ASSERT so the loop below never indexes past the expected steps; the actual steps are
        // printed on a mismatch.
        ASSERT_EQ(steps.size(), c.steps.size()) << ::testing::PrintToString(steps);
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_TRUE(steps[i].starts_with(std::string(c.steps[i].begin(), c.steps[i].end()))) << steps[i];
    }
}

}  // namespace
}  // namespace export_step_test
