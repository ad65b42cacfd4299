// The import file of both roads: REPORT with SYSTEM, BASIC and DATA,
// written to a temporary file that replaces the target only when complete.
#include <linkframework/report_frame.h>
#include <win32/message.h>

#include "control_krs35.h"

namespace consumptiontax {

namespace {

constexpr char kSystemFailed[] = "システム情報の出力に失敗しました。\n\n出力を続けますか？";
constexpr char kBasicFailed[] = "基本情報の出力に失敗しました。\n\n出力を続けますか？";
constexpr char kDataFailed[] = "連動情報の出力に失敗しました。\n\n出力を続けますか？";

// Whether the file still takes lines: a failed write closes it for good.
bool FileStillWritable(ClXmlWriter& writer)
{
    return writer.WriteRaw("") != 0;
}

}  // namespace

int ClControlKRS35::WriteSystem(ClXmlWriter& writer)
{
    return WriteSystemSection(writer, {row_.businessCode, commandLine.functionId});
}

int ClControlKRS35::WriteSections(HWND owner, const char* path, const std::function<int(ClXmlWriter&)>& basic,
                                  const std::function<int(ClXmlWriter&)>& data)
{
    const struct {
        std::function<int(ClXmlWriter&)> write;
        const char* question;
    } sections[] = {
        {[this](ClXmlWriter& w) { return WriteSystem(w); }, kSystemFailed},
        {basic, kBasicFailed},
        {data, kDataFailed},
    };
    bool declined = false;
    int written = WriteReportDocument(path, [&](ClXmlWriter& writer) {
        for (const auto& section : sections) {
            if (section.write(writer)) continue;
            // A file that no longer takes lines cannot go on: nothing to ask.
            if (!FileStillWritable(writer)) return 0;
            // The user may take a file with a section missing; declining
            // keeps the previous file.
            if (MessageBoxA(owner, section.question, row_.caption, MB_ICONWARNING | MB_YESNO) != IDYES) {
                declined = true;
                return 0;
            }
        }
        return 1;
    });
    if (written == 1) return 1;
    if (declined)
        completionStatus = 2;
    else
        FailRun(owner);
    return 0;
}

int ClControlKRS35::WriteReportFromSaved(HWND owner, const char* path, const StDATAINFO& data,
                                         int twentyPercent, int salesMethod, int purchaseMethod)
{
    return WriteSections(
        owner, path, [&](ClXmlWriter& writer) { return WriteBasic(writer, data, 1, 0); },
        [&](ClXmlWriter& writer) {
            return WriteDataFromSaved(writer, data, twentyPercent, salesMethod, purchaseMethod);
        });
}

}  // namespace consumptiontax
