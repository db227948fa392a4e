#pragma once
// What the library does for its host beyond the hook: letting the hook's
// notifications through to the host window, and giving the mouse back its
// speed when a zoom window that slowed it went away without a word.
#include <cstdint>

namespace tapwire {

constexpr uint32_t MSG_COPY = 0x0301;  // WM_COPY, the notification message

// The system's message filter for the host window, as far as this system
// has one. From Vista on, a program of lower integrity (a browser tab) may
// send a window only the messages its filter lets through; XP has none.
class IMessageFilter {
public:
    // 7 and later: one window's filter (ChangeWindowMessageFilterEx).
    virtual bool HasWindowFilter() = 0;
    virtual void AllowForWindow(uint32_t message) = 0;
    // Vista: the whole process's filter (ChangeWindowMessageFilter).
    virtual bool HasProcessFilter() = 0;
    virtual void AllowForProcess(uint32_t message) = 0;

protected:
    ~IMessageFilter() = default;
};

// Lets the notifications through to the host window, as narrowly as the
// system allows.
void LetNotificationsThrough(IMessageFilter& filter);

// SPI_GETMOUSE/SPI_SETMOUSE: two thresholds and the acceleration.
struct MouseValues {
    int nThreshold1 = 0;
    int nThreshold2 = 0;
    int nSpeed = 0;
    bool operator==(const MouseValues& o) const
    {
        return nThreshold1 == o.nThreshold1 && nThreshold2 == o.nThreshold2 && nSpeed == o.nSpeed;
    }
    bool operator!=(const MouseValues& o) const { return !(*this == o); }
};

// What the zoom window sets while it shows.
constexpr MouseValues MOUSE_SLOWED{0, 0, 0};
// The system's values for a profile that holds none.
constexpr MouseValues MOUSE_DEFAULTS{6, 10, 1};

// A host killed while the window showed leaves the mouse slowed, and once
// every program has let go of the library nothing remembers the values from
// before. When nothing is saved and the live values are the slowed ones, the
// user profile's values are the ones to restore.
[[nodiscard]] bool MouseLeftSlowed(bool saved, const MouseValues& live);

// One value of the profile's "Control Panel\Mouse" key (a decimal string);
// `fallback` when it is missing or not a number.
int ProfileMouseValue(const wchar_t* text, int fallback);

}  // namespace tapwire
