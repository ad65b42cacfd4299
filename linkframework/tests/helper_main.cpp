// The second process of the framework's tests between processes: a program
// that writes an import file or saves a settings line, as many programs
// would at once. It answers "ready", waits until the test opens the gate
// (a shared lock on GATE), does its work and answers with the result.
//
//   linkframework_test_helper write GATE TARGET TAG LINES
//   linkframework_test_helper save GATE FOLDER FILE KEY VALUES
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <linkframework/settings_lines.h>
#include <linkframework/xml_writer.h>

namespace {

bool PassGate(const char* gate)
{
    int fd = ::open(gate, O_RDONLY | O_CLOEXEC);
    std::printf("ready\n");
    std::fflush(stdout);
    return fd >= 0 && ::flock(fd, LOCK_SH) == 0;
}

int Write(const char* target, const std::string& tag, int lines)
{
    CFile file;
    ClXmlWriter writer;
    if (writer.Open(&file, target) != 0) return std::printf("not opened\n"), 0;
    writer.WriteRaw("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n");
    writer.StartElement("EXPORT", 0, "Writer", tag.c_str());
    for (int n = 0; n < lines; ++n) writer.Element("LINE", (tag + " " + std::to_string(n)).c_str(), 1);
    writer.EndElement("EXPORT", 0);
    std::printf(writer.Commit() == 1 ? "committed\n" : "failed\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    std::string command = argv[1];
    if (command == "write" && argc == 6) {
        if (!PassGate(argv[2])) return 3;
        return Write(argv[3], argv[4], std::stoi(argv[5]));
    }
    if (command == "save" && argc == 7) {
        if (!PassGate(argv[2])) return 3;
        ClSettingsLines store((std::string(argv[3]) + argv[4]).c_str());
        std::printf(store.Save(argv[5], argv[6]) ? "saved\n" : "failed\n");
        return 0;
    }
    return 2;
}
