#pragma once
// The title bar's live items as the desktop view uses them: the battery gauge
// and the seven icons created and placed, presses routed, and the two polls
// applied to them. The view owns what these functions create.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "home/clock.h"
#include "home/mute.h"
#include "status/battery_gauge_win.h"
#include "status/endpoint_volume_win.h"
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

// One picture of the title bar's live strip: its current picture (nullptr or
// empty draws nothing) and where it goes, unscaled from its top-left corner.
struct StatusItem {
    std::function<const CPicture*()> picture;
    Rect rect;
};

// The title bar of the desktop: its rectangle, the battery gauge and the
// seven icons, the caches the polls compare with, and the speakers' mute
// state, which is first read on a thread of its own since opening the mixer
// the first time is slow. The view translates presses and timer ticks into
// calls here and repaints when one says so.
class CTitleBar {
public:
    // `mute`: the speakers' mute state; nullptr asks the system.
    CTitleBar(IClock& clock, IMuteQuery* mute) : m_clock(clock), m_pMute(mute) {}
    CTitleBar(const CTitleBar&) = delete;
    CTitleBar& operator=(const CTitleBar&) = delete;

    // The bar's place; the gauge and the icons from the resolution folder,
    // placed at the right end of a page `pageWidth` wide.
    void Create(const Rect& bar, const std::wstring& resolutionFolder, int pageWidth, const TitleBarEnv& env);
    const Rect& GetRect() const { return m_rcTitleBar; }
    bool Contains(Point client) const { return m_rcTitleBar.Contains(client); }

    const TitleBarIcons& Icons() const { return m_titleIcons; }
    const CBatteryGauge* Battery() const { return m_pBattery.get(); }
    // What the painter draws: the gauge first, then the icons.
    const StatusItem& BatteryItem() const { return m_battery; }
    const std::vector<StatusItem>& StatusItems() const { return m_statusItems; }
    void SetBatteryItem(StatusItem item) { m_battery = std::move(item); }
    void AddStatusItem(StatusItem item) { m_statusItems.push_back(std::move(item)); }

    // As PressTitleBar: after Exit the bar may be gone.
    TitlePress Press(Point pt, const std::filesystem::path& iconConfig, int scrollPos, int pageWidth);
    // Starts reading the speakers' mute state on a thread of its own.
    void StartMuteRead();
    // The timers' polls; true when the bar must be painted again.
    bool PollStatus(IPower& power, IEcAccess& ec);
    bool PollClock();
    // The mute state read at start-up, once it is known; `wait`: until it
    // is. Before the mixer is used elsewhere the read must be over. True
    // when the bar must be painted again.
    bool ShowMuteStateAtStart(bool wait);
    bool IsMuted() const { return m_bMuted != 0; }

private:
    IMuteQuery& Mute() { return m_pMute ? *m_pMute : m_mixer; }

    IClock& m_clock;
    IMuteQuery* m_pMute;
    CSpeakerMute m_mixer;
    // The read holds `this`: declared after the mixer, its future goes (and
    // waits for the read) first.
    std::future<bool> m_mutedAtStart;
    Rect m_rcTitleBar;
    TitleBarIcons m_titleIcons;
    std::unique_ptr<CBatteryGauge> m_pBattery;
    StatusItem m_battery;
    std::vector<StatusItem> m_statusItems;
    int m_bWlanOn = 1;
    int m_bBluetoothOn = 1;
    int m_b3GOn = 1;
    int m_bMuted = 0;
    int64_t m_tLastClock = 0;
};

}  // namespace lumora
