// The local clock, or the fixed one LEDGORA_CLOCK names.
#include <win32/clock.h>

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <win32/module.h>

namespace {

// The fixed local time, or nullopt when LEDGORA_CLOCK is unset. A malformed
// value is reported once and ignored.
std::optional<std::tm> FixedClock()
{
    const char* value = std::getenv("LEDGORA_CLOCK");
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::tm fields{};
    int consumed = 0;
    int parsed = std::sscanf(value, "%4d-%2d-%2dT%2d:%2d:%2d%n", &fields.tm_year, &fields.tm_mon,
                             &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &consumed);
    std::tm check = fields;
    check.tm_year -= 1900;
    check.tm_mon -= 1;
    check.tm_isdst = -1;
    std::tm normalised = check;
    bool valid = parsed == 6 && value[consumed] == '\0' && std::mktime(&normalised) != -1 &&
                 normalised.tm_mday == check.tm_mday && normalised.tm_mon == check.tm_mon &&
                 normalised.tm_hour == check.tm_hour && normalised.tm_min == check.tm_min;
    if (!valid) {
        static bool reported = false;
        if (!reported)
            std::fprintf(stderr, "%s: LEDGORA_CLOCK \"%s\" is not yyyy-mm-ddThh:mm:ss; ignored\n",
                         layer::ProgramName(), value);
        reported = true;
        return std::nullopt;
    }
    return normalised;
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME time)
{
    if (time == nullptr) return;
    std::tm fields{};
    int milliseconds = 0;
    if (auto fixed = FixedClock()) {
        fields = *fixed;
    } else {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        localtime_r(&now.tv_sec, &fields);
        milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    }
    time->wYear = static_cast<WORD>(fields.tm_year + 1900);
    time->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    time->wDay = static_cast<WORD>(fields.tm_mday);
    time->wHour = static_cast<WORD>(fields.tm_hour);
    time->wMinute = static_cast<WORD>(fields.tm_min);
    time->wSecond = static_cast<WORD>(fields.tm_sec);
    time->wMilliseconds = static_cast<WORD>(milliseconds);
}

DWORD GetTickCount()
{
    // The coarse clock ticks every few milliseconds, as the tick count does,
    // and costs a fraction of the precise one: progress bars ask it on every
    // line of a long export.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<DWORD>(static_cast<uint64_t>(now.tv_sec) * 1000 +
                              static_cast<uint64_t>(now.tv_nsec) / 1000000);
}

void Sleep(DWORD milliseconds)
{
    // <chrono> cannot be compiled for code page 932 (its "µs" suffix), so the
    // sleep is nanosleep, resumed after signals.
    timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

int64_t _time64(int64_t* out)
{
    int64_t seconds;
    if (auto fixed = FixedClock()) {
        std::tm fields = *fixed;
        seconds = static_cast<int64_t>(std::mktime(&fields));
    } else {
        seconds = static_cast<int64_t>(std::time(nullptr));
    }
    if (out) *out = seconds;
    return seconds;
}

struct tm* _localtime64(const int64_t* seconds)
{
    thread_local std::tm fields;
    if (seconds == nullptr || *seconds < 0) return nullptr;
    std::time_t value = static_cast<std::time_t>(*seconds);
    return localtime_r(&value, &fields);
}
