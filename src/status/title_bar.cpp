/*
 * Computes where the title bar's items sit, which item a press hits, and what the polls have to
 * change. The functions hold no state: caches come in by reference, are updated here, and the
 * resulting icon changes go back in a PollOutcome for the caller to apply. The switch functions
 * write the same controller registers that the radio poll later reads.
 */
#include "status/title_bar.h"

namespace lumora {

const std::array<TitleIconFiles, TITLE_ICON_COUNT> kTitleIconFiles = {{
    {L"wifienable.png", L"Wifi", L"wifidisnable.png"},
    {L"3genable.png", L"3G", L"3gdisnable.png"},
    {L"bluetoothenable.png", L"蓝牙", L"bluetoothdisnable.png"},
    {L"volenable.png", L"音量", L"voldisnable.png"},
    {L"screen.png", L"屏幕亮度", L"screen.png"},
    {L"computersleep.png", L"待机", L"computersleep.png"},
    {L"exit.png", L"退出", L"exit.png"},
}};

Rect PlaceBattery(int pageWidth, PicSize battery)
{
    return {pageWidth - battery.cx - 5, 0, pageWidth - 5, battery.cy};
}

std::array<Rect, TITLE_ICON_COUNT> PlaceTitleIcons(const Rect& battery,
                                                   const std::array<PicSize, TITLE_ICON_COUNT>& icons)
{
    std::array<Rect, TITLE_ICON_COUNT> rects;
    // `edge` is the left side of the item placed last. With the gauge at 900 and icons 30 wide,
    // the first covers 868 to 898 and the second 836 to 866, so a wider picture pushes the later
    // ones left.
    int edge = battery.left;
    for (int i = TITLE_WIFI; i <= TITLE_SCREEN; ++i) {
        int left = edge - icons[i].cx - 2;
        rects[i] = {left, 0, left + icons[i].cx, icons[i].cy};
        edge = left;
    }
    const PicSize& sleep = icons[TITLE_SLEEP];
    rects[TITLE_SLEEP] = {2, 0, 2 + sleep.cx, sleep.cy};
    int exitLeft = rects[TITLE_SLEEP].right + 2;
    rects[TITLE_EXIT] = {exitLeft, 0, exitLeft + icons[TITLE_EXIT].cx, icons[TITLE_EXIT].cy};
    return rects;
}

TitlePress ClassifyTitlePress(const std::array<Rect, TITLE_ICON_COUNT>& icons, Point pt)
{
    if (icons[TITLE_VOLUME].Contains(pt))
        return {TitlePressAction::OpenVolume, TITLE_VOLUME};
    if (icons[TITLE_SCREEN].Contains(pt))
        return {TitlePressAction::OpenBrightness, TITLE_SCREEN};
    if (icons[TITLE_EXIT].Contains(pt))
        return {TitlePressAction::Exit, TITLE_EXIT};
    for (int i = 0; i < TITLE_ICON_COUNT; ++i) {
        if (icons[i].Contains(pt))
            return {TitlePressAction::Activate, i};
    }
    // The default result: Miss, with icon -1, which must not be used as an index.
    return {};
}

int PageAtScroll(int scrollPos, int pageWidth)
{
    // An empty first wallpaper would give a zero page width; the start page is then 0.
    return pageWidth > 0 ? scrollPos / pageWidth : 0;
}

void SwitchWlan(IEcAccess& ec, bool on)
{
    SetEcBits(ec, EC_WLAN_CONTROL, 0x08, on);
    SetEcBits(ec, EC_WLAN_AUX, 0x02, on);
    // This register holds disable bits, so it gets the opposite of `on`.
    SetEcBits(ec, EC_RADIO_DISABLE, 0x40, !on);
}

void Switch3G(IEcAccess& ec, bool on)
{
    SetEcBits(ec, EC_3G_CONTROL, 0x10, on);
    SetEcBits(ec, EC_3G_CONTROL, 0x80, on);
    SetEcBits(ec, EC_RADIO_DISABLE, 0x80, !on);
}

PollOutcome PollRadios(IEcAccess& ec, bool batteryChanged, int& b3GOn, int& bWlanOn, int& bBluetoothOn)
{
    PollOutcome out;
    out.repaint = batteryChanged;

    // Both bits must be set for 3G to count as on: 0x90 does, 0x80 or 0x10 alone does not.
    // Switch3G writes the two bits separately.
    int on = (ec.Read(EC_3G_CONTROL) & 0x90) == 0x90 ? 1 : 0;
    if (on != b3GOn) {
        b3GOn = on;
        out.Set(TITLE_3G, on != 0);
    }
    // Bluetooth has no bits of its own: it follows the wireless LAN.
    on = (ec.Read(EC_WLAN_CONTROL) & 0x08) != 0 ? 1 : 0;
    if (on != bWlanOn) {
        bWlanOn = on;
        out.Set(TITLE_WIFI, on != 0);
    }
    // Compared with its own cache although the reading is shared. All three radios changing at
    // once gives three entries, which just fills the `changes` array.
    if (on != bBluetoothOn) {
        bBluetoothOn = on;
        out.Set(TITLE_BLUETOOTH, on != 0);
    }
    return out;
}

PollOutcome PollClock(int64_t now, int64_t& tLastClock, bool muted, int& bMuted)
{
    PollOutcome out;
    const int64_t moved = now - tLastClock;
    // From a last repaint at 1000, 1059 does nothing and 1060 repaints. The new reference is
    // `now`, so a large jump of the clock costs one repaint instead of a series.
    if (moved >= 60 || moved <= -60) {
        tLastClock = now;
        out.repaint = true;
    }
    int m = muted ? 1 : 0;
    if (m != bMuted) {
        bMuted = m;
        // The flag is inverted: the enabled picture stands for sound on.
        out.Set(TITLE_VOLUME, !muted);
    }
    return out;
}

}  // namespace lumora
