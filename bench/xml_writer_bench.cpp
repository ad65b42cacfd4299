// Benchmark, not a test: the text path of the import files on its own. The
// general ledger's lines as the corporation-tax export writes them (names
// cut into their fields, then one block of elements a line with numbers,
// a double-byte date and names, some needing entities) go through the line
// writer into a file; prints the seconds and megabytes per second of each
// step.
//
//   bench-xml-writer [LINES]   (default 1000000)
#include <linkframework/record_text.h>
#include <linkframework/staging.h>
#include <linkframework/xml_writer.h>
#include <mfc/file.h>
#include <win32/path_map.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using bench::Now;
using bench::Seconds;

// User CPU seconds of the process: on a busy machine the writer's own cost,
// where the wall clock also counts the waits for a core.
double UserSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
}

// The fields of a ledger line as the export fills them.
struct Line {
    int64_t number;
    int64_t amount;
    int64_t balance;
    char dateText[31];
    char ownSubName[31];
    char counterName[31];
    char counterSubName[31];
    char description[61];
};

const char* const kNames[] = {"Liability1582", "現金", "", "売掛金（東京）", "R&D <調査>", "Asset17"};
const char* const kDescriptions[] = {"G125",
                                     "",
                                     "交通費 東京－大阪 往復",
                                     "Invoice \"A-17\" & fee",
                                     "ﾊﾝｶｸ ｶﾅ",
                                     "備考：ソフトウェア保守料（年間）"};
const char* const kDates[] = {"令和6年4月1日", "令和6年12月31日", "令和7年3月31日"};

[[gnu::noinline]] double CopyNames(std::vector<Line>& lines)
{
    double start = Now();
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        line.number = static_cast<int64_t>(i + 1);
        line.amount = static_cast<int64_t>(i % 7 == 0 ? -1 : 1) * static_cast<int64_t>(i * 7919 % 100000000);
        line.balance = line.amount * 3;
        CopyName(line.dateText, kDates[i % 3], 30);
        CopyName(line.ownSubName, kNames[i % 6], 30);
        CopyName(line.counterName, kNames[(i + 1) % 6], 30);
        CopyName(line.counterSubName, kNames[(i + 4) % 6], 30);
        CopyName(line.description, kDescriptions[i % 6], 60);
    }
    return Seconds(start);
}

// Writes the lines in the shape of the general ledger; the bytes written.
[[gnu::noinline]] int64_t WriteLedger(const std::vector<Line>& lines, const std::string& target)
{
    CFile file;
    ClXmlWriter writer;
    if (writer.Open(&file, target.c_str()) != 0) return -1;
    bool ok = writer.StartElement("HJ00780S", 2) && writer.StartElement("HJ00780S01", 3) &&
              writer.Element("HJ00780S0010", "現金", 4);
    for (const Line& line : lines) {
        ok = ok && writer.StartElement("HJ00780S02", 4) &&
             writer.Element("HJ00780S0050", YenText(line.number), 5) &&
             writer.Element("HJ00780S0060", line.dateText, 5) &&
             writer.Element("HJ00780S0070", line.ownSubName, 5) &&
             writer.Element("HJ00780S0080", line.counterName, 5) &&
             writer.Element("HJ00780S0090", line.counterSubName, 5) &&
             writer.Element("HJ00780S0100", line.description, 5) &&
             writer.Element("HJ00780S0110", YenText(WholeYen(line.amount)), 5) &&
             writer.Element("HJ00780S0120", YenText(WholeYen(line.balance)), 5) &&
             writer.EndElement("HJ00780S02", 4);
    }
    ok = ok && writer.EndElement("HJ00780S01", 3) && writer.EndElement("HJ00780S", 2) && writer.Commit();
    if (!ok) return -1;
    return static_cast<int64_t>(std::filesystem::file_size(layer::ToLinuxPath(target).value()));
}

}  // namespace

int main(int argc, char** argv)
{
    int64_t count = bench::CountArgument(argc, argv, 1, 1000000);
    bench::TempFolder folder;
    std::string target = layer::ToWindowsPath(folder.path() / "ledger.xml").value();
    std::vector<Line> lines(static_cast<size_t>(count));

    double copying = CopyNames(lines);
    std::printf("names: %lld lines, 5 names a line cut into their fields: %.3f s (%.1f M names/s)\n",
                static_cast<long long>(count), copying, 5.0 * static_cast<double>(count) / copying / 1e6);

    // The best of three, so that one busy moment of the machine does not
    // stand for the writer.
    double best = 0, bestUser = 0;
    int64_t bytes = 0;
    for (int run = 0; run < 3; ++run) {
        double start = Now(), startUser = UserSeconds();
        bytes = WriteLedger(lines, target);
        double seconds = Seconds(start), user = UserSeconds() - startUser;
        if (bytes < 0) {
            std::fprintf(stderr, "the file could not be written\n");
            return 1;
        }
        if (run == 0 || seconds < best) best = seconds;
        if (run == 0 || user < bestUser) bestUser = user;
    }
    double megabytes = static_cast<double>(bytes) / 1048576;
    std::printf("writer: %.1f MB of XML in %.3f s (best of 3): %.1f MB/s; %.3f s of user CPU: %.1f MB/s\n",
                megabytes, best, megabytes / best, bestUser, megabytes / bestUser);
    return 0;
}
