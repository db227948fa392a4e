#pragma once
// The time of day, asked through an interface: tests set it, backwards too.
#include <cstdint>

namespace lumora {

// A local date and time as the title bar shows it.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1 ... 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int dayOfWeek = 0;  // 0 Sunday ... 6 Saturday
};

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t Now() = 0;
    virtual LocalTime Local() = 0;
};

// A millisecond count that wraps, for timing gestures.
class IMilliClock {
public:
    virtual ~IMilliClock() = default;
    virtual uint32_t Milliseconds() = 0;
};

}  // namespace lumora
