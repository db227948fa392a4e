#pragma once
// The title bar's decisions, free of windows: where the battery gauge and the
// seven status icons sit, what a press in the bar does, how the radio icons
// switch the controller's registers, and what the two polls change.
#include <array>
#include <cstdint>

#include "framework/geometry.h"
#include "home/ec.h"

namespace lumora {

// The seven icons in list order; the index is what the press order and the
// polls refer to.
enum TitleIcon : int {
    TITLE_WIFI = 0,
    TITLE_3G,
    TITLE_BLUETOOTH,
    TITLE_VOLUME,
    TITLE_SCREEN,
    TITLE_SLEEP,
    TITLE_EXIT,
    TITLE_ICON_COUNT
};

struct TitleIconFiles {
    const wchar_t* enabled;  // pictures, in the resolution folder
    const wchar_t* caption;
    const wchar_t* disabled;
};
extern const std::array<TitleIconFiles, TITLE_ICON_COUNT> kTitleIconFiles;

constexpr unsigned TIMER_STATUS = 1;
constexpr unsigned TIMER_CLOCK = 2;
constexpr unsigned STATUS_PERIOD_MS = 600;
constexpr unsigned CLOCK_PERIOD_MS = 1000;

struct PicSize {
    int cx = 0, cy = 0;
};

// The battery gauge's place for page width W and its picture's size: its
// right edge 5 pixels from the page's, hanging from the top.
Rect PlaceBattery(int pageWidth, PicSize battery);

// The icons' places for the size of each one's current picture (the volume
// icon's after its mute state is known): icons 0..4 leftwards from the gauge
// with 2-pixel gaps, sleep at x = 2 and exit right of it, all from the top.
std::array<Rect, TITLE_ICON_COUNT> PlaceTitleIcons(const Rect& battery,
                                                   const std::array<PicSize, TITLE_ICON_COUNT>& icons);

// What a left press in the title bar does. Volume, screen and exit win over
// any icon before them in the list; otherwise the first icon hit is
// activated. Every outcome but Volume, Screen and Exit slides an open pop-up out.
enum class TitlePressAction { OpenVolume, OpenBrightness, Exit, Activate, Miss };
struct TitlePress {
    TitlePressAction action = TitlePressAction::Miss;
    int icon = -1;  // the icon activated, for Activate
};
TitlePress ClassifyTitlePress(const std::array<Rect, TITLE_ICON_COUNT>& icons, Point pt);

// The page the exit icon records: scroll position / page width.
int PageAtScroll(int scrollPos, int pageWidth);

// The switch sequences, one read-modify-write per bit group in this order.
// The Wi-Fi and the Bluetooth icon both run SwitchWlan.
void SwitchWlan(IEcAccess& ec, bool on);
void Switch3G(IEcAccess& ec, bool on);

// What a poll changed: the icons whose state to set, and whether to repaint.
struct PollOutcome {
    struct Change {
        int icon;
        bool enabled;
    };
    bool repaint = false;
    int count = 0;
    std::array<Change, 3> changes{};

    void Set(int icon, bool enabled)
    {
        changes[count++] = {icon, enabled};
        repaint = true;
    }
};

// The radio part of the status poll. It compares the registers with the
// view's caches (all 1 after start-up), not with the icons' flags, so an icon
// pressed without effect on its register keeps its flipped picture.
// `batteryChanged` is what the gauge's Update returned in the same tick.
PollOutcome PollRadios(IEcAccess& ec, bool batteryChanged, int& b3GOn, int& bWlanOn, int& bBluetoothOn);

// The clock and mute poll: repaint once the time has moved a whole minute away
// from the last clock repaint, forwards or back (the clock may be set back),
// and follow the mute state on the volume icon.
PollOutcome PollClock(int64_t now, int64_t& tLastClock, bool muted, int& bMuted);

}  // namespace lumora
