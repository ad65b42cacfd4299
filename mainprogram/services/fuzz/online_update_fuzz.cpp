// The update library's answers with any bytes: its answer (the first input
// byte picks one of the answers the library gives, or a raw value) and the
// 300 bytes of its result text, written as the library writes them, with or
// without a NUL. The check answers as its answer says; the result text ends
// within its buffer. For an answer that starts something, the start is
// recorded in the launch log instead of made: the installer only as an
// existing local file, the updater only when no quote is in its texts, and
// then with a command line whose arguments split back into exactly the
// names, the result text and the module path.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fuzzsupport/fuzz_support.h>
#include <testsupport/text.h>
#include <win32/launcher.h>
#include <win32/library.h>
#include <win32/sjis.h>

#include <services/uty_online_update.h>

using fuzzsupport::Check;

namespace {

int g_answer = 0;
std::string g_result;

int OnlineUpdate(HWND, const char*, int, const char*, char* result, int, int)
{
    std::memcpy(result, g_result.data(), g_result.size());
    return g_answer;
}

// What the launch log keeps of a field: its text in UTF-8, control
// characters as blanks.
std::string Logged(std::string_view text)
{
    std::string field = layer::Cp932ToUtf8Lossy(text);
    for (char& c : field)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return field;
}

std::vector<std::string> LaunchLines(const std::filesystem::path& log)
{
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static const std::filesystem::path program = [] {
        auto folder = fuzzsupport::Scratch().root().path() / "prog";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "updategate.dll").put('\0');
        int (*entry)(HWND, const char*, int, const char*, char*, int, int) = &OnlineUpdate;
        layer::RegisterBuiltInLibrary("updategate.dll", {{"OnlineUpdate", reinterpret_cast<FARPROC>(entry)}});
        setenv("LEDGORA_LAUNCH_LOG", (fuzzsupport::Scratch().root().path() / "launch.log").c_str(), 1);
        return folder / "ledgora.exe";
    }();
    static const std::filesystem::path log = fuzzsupport::Scratch().root().path() / "launch.log";
    constexpr int kAnswers[] = {-9, -1, 0, 1, 2, 3};
    g_answer = data[0] < 240 ? kAnswers[data[0] % 6] : static_cast<int8_t>(data[0]);
    g_result.assign(reinterpret_cast<const char*>(data + 1), std::min<size_t>(size - 1, 300));

    std::string modulePath = testsupport::ZForm(program);
    ClUtyOnlineUpdate update(HWND(), modulePath.c_str());
    BOOL exitRequest = FALSE;
    BOOL checked = update.CheckUpdate("Ledgora25", 0, HMONITOR(), &exitRequest);
    Check(checked == (g_answer >= 0), "the check is TRUE for an answer of 0 or more");
    Check(exitRequest == (g_answer == -9 || g_answer == 2), "the end is asked for by -9 and 2");
    size_t length = strnlen(update.m_szResult, sizeof update.m_szResult);
    Check(length < sizeof update.m_szResult, "the result text ends within its buffer");
    if (!checked) return 0;

    std::filesystem::remove(log);
    int32_t code = 0;
    BOOL started = update.RunUpdater("LgrUpdShm", "LgrUpdMtx", &code);
    std::vector<std::string> launches = LaunchLines(log);
    std::string result(update.m_szResult, length);
    if (g_answer == 1) {
        Check(started ? launches.size() == 1 : code == 2 && launches.empty(),
              "the installer starts once or is refused with 2");
        if (started) {
            std::vector<std::string> fields = Fields(launches[0]);
            Check(fields.size() >= 3 && fields[2] == Logged(result),
                  "the installer started is the result text");
            Check(result.size() > 3 && result[1] == ':' && result[2] == '\\', "only a local path is started");
        }
        return 0;
    }
    if (result.find('"') != std::string::npos) {
        Check(!started && code == 87 && launches.empty(), "a quote in the result refuses the start");
        return 0;
    }
    Check(started && launches.size() == 1, "the updater starts once");
    std::vector<std::string> fields = Fields(launches[0]);
    Check(fields.size() >= 4, "the start has its parameters");
    // The log keeps the parameters exactly when the result is characters
    // without control codes; then they split as the updater's runtime
    // splits its command line.
    if (layer::Utf8ToCp932(Logged(result)) != result) return 0;
    std::optional<std::string> parameters = layer::Utf8ToCp932(fields[3]);
    Check(parameters.has_value(), "the logged parameters are characters");
    std::vector<std::string> argv = layer::SplitCommandLine("updaterunner.exe " + *parameters);
    std::vector<std::string> expected = {"updaterunner.exe", "/f:LgrUpdShm", "/m:LgrUpdMtx", "/s:" + result,
                                         "/a:" + modulePath};
    Check(argv == expected, "the updater's arguments split back into the names and texts");
    return 0;
}
