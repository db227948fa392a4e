#pragma once
// The title bar's live items as the desktop view uses them: the battery gauge
// and the seven icons created and placed, presses routed, and the two polls
// applied to them. The view owns what these functions create.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "status/battery_gauge_win.h"
#include "status/title_bar.h"
#include "status/title_bar_icons_win.h"
#include "status/volume.h"

namespace lumora {

// What the icons act on.
struct TitleBarEnv {
    IEcAccess& ec;
    IPower& power;
    // Receives WM_CLOSE from the exit icon and, where sleep means the display
    // off, the sleep icon's system command.
    std::function<HWND()> mainWindow;
    // The calling thread's, for the pictures measured now; without them each
    // picture starts the codecs anew.
    const CPictureCodecs* codecs = nullptr;
};

// The gauge from the resolution folder, placed at the right end of a page
// `pageWidth` wide; its picture is measured with the calling thread's
// `codecs` when given.
std::unique_ptr<CBatteryGauge> CreateBatteryGauge(const std::wstring& resolutionFolder, int pageWidth,
                                                  const CPictureCodecs* codecs = nullptr);

// The seven icons in list order, placed beside `battery` and at the left
// end. The volume icon starts disabled when `muted`, and is measured so.
TitleBarIcons CreateTitleBarIcons(const std::wstring& resolutionFolder, const TitleBarEnv& env, const Rect& battery,
                                  bool muted);

// A left press in the title bar, in the press order. Exit first records the
// page shown in "BACKGROUND_LOGON" of `iconConfig`, then closes the main
// window: when it returns Exit the view and the icons may be gone, so the
// caller must touch nothing. Activate has run the icon's Activate. The
// caller opens the pop-up for OpenVolume and OpenBrightness and, for
// Activate and Miss, slides an open pop-up out.
TitlePress PressTitleBar(const TitleBarIcons& icons, Point pt, const std::filesystem::path& iconConfig, int scrollPos,
                         int pageWidth);

// TIMER_STATUS: battery and radios. True when the view must repaint.
bool RunStatusPoll(IPower& power, CBatteryGauge& battery, IEcAccess& ec, const TitleBarIcons& icons, int& b3GOn,
                   int& bWlanOn, int& bBluetoothOn);

// TIMER_CLOCK: the clock after a whole minute and the speakers' mute state.
// True when the view must repaint.
bool RunClockPoll(int64_t now, int64_t& tLastClock, IMuteQuery& mixer, const TitleBarIcons& icons, int& bMuted);

}  // namespace lumora
