// The program's own file name, the (fixed) clock and the version answer.
#include <win32/module.h>

#include <cstring>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/clock.h>
#include <win32/error.h>
#include <win32/version.h>

namespace fs = std::filesystem;
using testsupport::ScopedEnv;

// Tests process-level answers. GetModuleFileNameA reports the test executable as a Windows path,
// on drive Z or a mapped letter, with .exe added; it truncates and sets error codes by buffer
// size. GetLocalTime, _time64 and _localtime64 follow a fixed clock taken from the environment and
// ignore a malformed one. GetVersionExA answers NT 6.1 with no suites and checks the size field it
// is given. Environment changes go through ScopedEnv, so they are undone after each scope.
TEST(GetModuleFileName, AnswersTheExecutableInWindowsFormWithExe)
{
    // The test executable is "win32_tests", without an extension.
    std::string expected = "Z:" + fs::read_symlink("/proc/self/exe").string() + ".exe";
    // Turns the Linux path into Windows form by swapping every slash for a backslash after the Z:
    // prefix.
    for (char& c : expected)
        if (c == '/') c = '\\';
    // The last 16 bytes must be exactly \win32_tests.exe, which checks both the separators and the
    // added extension.
    ASSERT_EQ(expected.substr(expected.size() - 16), "\\win32_tests.exe");
    const DWORD length = static_cast<DWORD>(expected.size());

    // The eight spare '#' bytes past the text show where writing stopped.
    std::vector<char> buffer(length + 8, '#');
    // With room for the text and its NUL, the length without the NUL comes back, and the byte
    // after the NUL stays '#'.
    EXPECT_EQ(GetModuleFileNameA(HMODULE(), buffer.data(), length + 1), length);
    EXPECT_EQ(std::string(buffer.data()), expected);
    EXPECT_EQ(buffer[length + 1], '#');

    std::fill(buffer.begin(), buffer.end(), '#');
    SetLastError(0);
    // One byte short: the call returns the buffer size and sets ERROR_INSUFFICIENT_BUFFER. The
    // text is cut to length - 1 bytes plus a NUL.
    EXPECT_EQ(GetModuleFileNameA(HMODULE(), buffer.data(), length), length);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(buffer.data()), expected.substr(0, length - 1));

    SetLastError(0);
    // A non-null module handle that names no module gives 0 and ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(GetModuleFileNameA(HMODULE(uint32_t{0x1234}), buffer.data(), length + 1), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(GetModuleFileName, AnswersInTheMappedLetterOfTheProgramFolder)
{
    // Mapping P to the executable's folder makes the answer P:\win32_tests.exe (18 bytes) rather
    // than the Z form.
    ScopedEnv drive("LEDGORA_DRIVE_P", fs::read_symlink("/proc/self/exe").parent_path().string());
    char buffer[261];
    EXPECT_EQ(GetModuleFileNameA(HMODULE(), buffer, sizeof buffer), 18u);
    EXPECT_STREQ(buffer, "P:\\win32_tests.exe");
}

TEST(LocalClock, FollowsLedgoraClock)
{
    struct Case {
        const char* clock;
        SYSTEMTIME expected;
    };
    // 2026-04-01 is a Wednesday (3); 2035-12-31 a Monday (1).
    for (const Case& c : {Case{"2026-04-01T09:00:00", {2026, 4, 3, 1, 9, 0, 0, 0}},
                          Case{"2035-12-31T23:59:59", {2035, 12, 1, 31, 23, 59, 59, 0}}}) {
        SCOPED_TRACE(c.clock);
        // Each case sets the clock only for its own loop iteration.
        ScopedEnv clock("LEDGORA_CLOCK", c.clock);
        SYSTEMTIME now{};
        GetLocalTime(&now);
        // Comparing all bytes also checks wDayOfWeek and that wMilliseconds is 0.
        EXPECT_EQ(std::memcmp(&now, &c.expected, sizeof now), 0);
        int64_t seconds = 0;
        // _time64 both stores and returns the seconds. _localtime64 turning them back into the
        // same fields shows that both clocks agree.
        EXPECT_EQ(_time64(&seconds), seconds);
        const std::tm* fields = _localtime64(&seconds);
        ASSERT_NE(fields, nullptr);
        EXPECT_EQ(fields->tm_year + 1900, c.expected.wYear);
        EXPECT_EQ(fields->tm_mon + 1, c.expected.wMonth);
        EXPECT_EQ(fields->tm_mday, c.expected.wDay);
        EXPECT_EQ(fields->tm_hour, c.expected.wHour);
        EXPECT_EQ(fields->tm_sec, c.expected.wSecond);
    }
}

TEST(LocalClock, IgnoresAMalformedClock)
{
    // Month 13, February 30, a date without a time and a trailing Z are all rejected.
    for (const char* bad :
         {"2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-04-01", "2026-04-01T09:00:00Z"}) {
        SCOPED_TRACE(bad);
        ScopedEnv clock("LEDGORA_CLOCK", bad);
        SYSTEMTIME now{};
        GetLocalTime(&now);
        // A rejected clock gives a real time rather than a fixed date, so only bounds can be
        // checked.
        EXPECT_GE(now.wYear, 2024);
        EXPECT_GE(now.wMonth, 1);
        EXPECT_LE(now.wMonth, 12);
    }
}

TEST(GetVersionEx, AnswersNt61WithoutSuites)
{
    OSVERSIONINFOEXA extended;
    // Filling with 0x5A first shows that the extended fields, suite mask and service-pack text,
    // are written rather than left as they were.
    std::memset(&extended, 0x5A, sizeof extended);
    extended.dwOSVersionInfoSize = sizeof extended;
    ASSERT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)));
    EXPECT_EQ(extended.dwMajorVersion, 6u);
    EXPECT_EQ(extended.dwMinorVersion, 1u);
    EXPECT_EQ(extended.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(extended.wSuiteMask, 0);
    EXPECT_EQ(extended.szCSDVersion[0], '\0');

    OSVERSIONINFOA plain;
    plain.dwOSVersionInfoSize = sizeof plain;
    EXPECT_TRUE(GetVersionExA(&plain));
    // A size of 12 matches neither structure, so the call fails with ERROR_INVALID_PARAMETER.
    plain.dwOSVersionInfoSize = 12;
    SetLastError(0);
    EXPECT_FALSE(GetVersionExA(&plain));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
