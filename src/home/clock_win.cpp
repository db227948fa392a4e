/*
 * Answers both clock interfaces from the system, keeping no state between calls.
 */
#include "home/clock_win.h"

#include <windows.h>

#include <ctime>

namespace lumora {

int64_t CSystemClock::Now()
{
    return static_cast<int64_t>(std::time(nullptr));
}

LocalTime CSystemClock::Local()
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    return LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wDayOfWeek};
}

uint32_t CSystemClock::Milliseconds()
{
    // Wraps to 0 after about 49.7 days.
    return GetTickCount();
}

}  // namespace lumora
