/*
 * Builds the gauge and the icons, routes presses to them and applies the poll results. CTitleBar
 * owns the items and the cached states, and the free functions do the work on references to them.
 * Create places everything once; after that the status timer follows battery and radios, and the
 * clock timer follows time and mute. The first mute read runs on another thread and is folded in
 * by the clock poll or by an explicit request.
 */
#include "status/title_bar_win.h"

#include "home/config.h"

namespace lumora {

namespace {

PicSize SizeOf(const CPicture& picture)
{
    return {picture.Width(), picture.Height()};
}

bool Apply(const PollOutcome& outcome, const TitleBarIcons& icons)
{
    // Change entries carry list positions, so `icons` must be in TitleIcon order. Repaint can be
    // true with no entries, as when the battery or the minute changed.
    for (int i = 0; i < outcome.count; ++i)
        icons[outcome.changes[i].icon]->SetEnabled(outcome.changes[i].enabled ? 1 : 0);
    return outcome.repaint;
}

// Creates icon `index` of the list with its pictures and caption; `env` goes
// before the three strings.
template <class Icon, class... Env>
void Add(TitleBarIcons& icons, const std::wstring& folder, int index, Env&&... env)
{
    const TitleIconFiles& f = kTitleIconFiles[index];
    icons.push_back(
        std::make_unique<Icon>(std::forward<Env>(env)..., folder + f.enabled, f.caption, folder + f.disabled));
}

}  // namespace

std::unique_ptr<CBatteryGauge> CreateBatteryGauge(const std::wstring& resolutionFolder, int pageWidth,
                                                  const CPictureCodecs* codecs)
{
    auto battery = std::make_unique<CBatteryGauge>(resolutionFolder);
    // The picture is measured before the gauge is placed, since its width decides the left edge
    // that the icons are then laid out from.
    battery->SetRect(PlaceBattery(pageWidth, SizeOf(battery->GetPicture(codecs))));
    return battery;
}

TitleBarIcons CreateTitleBarIcons(const std::wstring& resolutionFolder, const TitleBarEnv& env, const Rect& battery,
                                  bool muted)
{
    TitleBarIcons icons;
    const std::wstring& dir = resolutionFolder;
    // The order of these calls must match TitleIcon: placement, presses and polls all index the
    // list by that enum.
    Add<CTitleBarIconWifi>(icons, dir, TITLE_WIFI, env.ec);
    Add<CTitleBarIcon3G>(icons, dir, TITLE_3G, env.ec);
    Add<CTitleBarIconBlueTooth>(icons, dir, TITLE_BLUETOOTH, env.ec);
    Add<CTitleBarIconVol>(icons, dir, TITLE_VOLUME);
    // Must precede the measuring below, because GetPicture returns the side chosen by this flag
    // and the two pictures may differ in size.
    icons.back()->SetEnabled(muted ? 0 : 1);
    Add<CTitleBarIconScreen>(icons, dir, TITLE_SCREEN);
    Add<CTitleBarIconSleep>(icons, dir, TITLE_SLEEP, env.power, env.mainWindow);
    Add<CTitleBarIconExit>(icons, dir, TITLE_EXIT, env.mainWindow);

    std::array<PicSize, TITLE_ICON_COUNT> sizes;
    for (int i = 0; i < TITLE_ICON_COUNT; ++i)
        sizes[i] = SizeOf(icons[i]->GetPicture(env.codecs));
    std::array<Rect, TITLE_ICON_COUNT> rects = PlaceTitleIcons(battery, sizes);
    for (int i = 0; i < TITLE_ICON_COUNT; ++i)
        icons[i]->SetRect(rects[i]);
    return icons;
}

TitlePress PressTitleBar(const TitleBarIcons& icons, Point pt, const std::filesystem::path& iconConfig, int scrollPos,
                         int pageWidth)
{
    std::array<Rect, TITLE_ICON_COUNT> rects;
    for (int i = 0; i < TITLE_ICON_COUNT; ++i)
        rects[i] = icons[i]->GetRect();
    // Classified from copies of the rectangles, and `press` is a local value, so it can still be
    // returned after the exit icon's window message has destroyed the icons.
    TitlePress press = ClassifyTitlePress(rects, pt);
    switch (press.action) {
    case TitlePressAction::Exit:
        // A failed write keeps the old start page; the program still ends.
        (void)WriteStartPage(iconConfig, PageAtScroll(scrollPos, pageWidth));
        // Comes after the write, because closing may end the view before the call returns.
        icons[TITLE_EXIT]->Activate();
        break;
    case TitlePressAction::Activate:
        icons[press.icon]->Activate();
        break;
    default:
        break;
    }
    return press;
}

bool RunStatusPoll(IPower& power, CBatteryGauge& battery, IEcAccess& ec, const TitleBarIcons& icons, int& b3GOn,
                   int& bWlanOn, int& bBluetoothOn)
{
    // If the query fails, Update is skipped and the radios are still polled.
    int percent = 0, acLine = 0;
    // Without a status from the system the gauge keeps what it shows.
    bool batteryChanged = power.GetPowerStatus(percent, acLine) && battery.Update(percent, acLine) != 0;
    return Apply(PollRadios(ec, batteryChanged, b3GOn, bWlanOn, bBluetoothOn), icons);
}

bool RunClockPoll(int64_t now, int64_t& tLastClock, IMuteQuery& mixer, const TitleBarIcons& icons, int& bMuted)
{
    bool muted = mixer.IsLineMuted(MIXER_LINE_SPEAKERS);
    return Apply(PollClock(now, tLastClock, muted, bMuted), icons);
}

void CTitleBar::StartMuteRead()
{
    // The async policy forces a real thread; a deferred task would run the slow read on the thread
    // that asks for the result. `this` must stay in place until the read ends.
    m_mutedAtStart = std::async(std::launch::async, [this] { return Mute().IsLineMuted(MIXER_LINE_SPEAKERS); });
}

void CTitleBar::Create(const Rect& bar, const std::wstring& resolutionFolder, int pageWidth, const TitleBarEnv& env)
{
    m_rcTitleBar = bar;
    // The gauge comes first because the icons are laid out from its left edge.
    m_pBattery = CreateBatteryGauge(resolutionFolder, pageWidth, env.codecs);
    m_titleIcons = CreateTitleBarIcons(resolutionFolder, env, m_pBattery->GetRect(), m_bMuted != 0);
    // The lambdas capture raw pointers to heap objects that m_pBattery and m_titleIcons own, so
    // these items are valid as long as those owners keep them. The picture is asked for at each
    // call, so a changed state shows without rebuilding the list.
    const CBatteryGauge* battery = m_pBattery.get();
    m_battery = StatusItem{[battery] { return &battery->GetPicture(); }, battery->GetRect()};
    for (const auto& icon : m_titleIcons) {
        const CTitleBarIconDis* item = icon.get();
        m_statusItems.push_back(StatusItem{[item] { return &item->GetPicture(); }, item->GetRect()});
    }
    // Matches the icons, which start enabled. A radio that is off therefore differs at the first
    // poll, which sets its icon to disabled and repaints.
    m_bWlanOn = m_bBluetoothOn = m_b3GOn = 1;
    m_tLastClock = m_clock.Now();
}

TitlePress CTitleBar::Press(Point pt, const std::filesystem::path& iconConfig, int scrollPos, int pageWidth)
{
    return PressTitleBar(m_titleIcons, pt, iconConfig, scrollPos, pageWidth);
}

bool CTitleBar::PollStatus(IPower& power, IEcAccess& ec)
{
    // Before Create there is no gauge, and the poll reports nothing to paint.
    return m_pBattery && RunStatusPoll(power, *m_pBattery, ec, m_titleIcons, m_b3GOn, m_bWlanOn, m_bBluetoothOn);
}

bool CTitleBar::PollClock()
{
    // The start-up read is over before the mixer is asked again; what it
    // showed needs a paint as much as what the poll finds.
    const bool shown = ShowMuteStateAtStart(true);
    // Run as a separate statement so that it is not skipped when the start-up result already needs
    // a paint. The first call has updated the caches, so this one may find nothing new, and both
    // results count.
    const bool polled = RunClockPoll(m_clock.Now(), m_tLastClock, Mute(), m_titleIcons, m_bMuted);
    return shown || polled;
}

bool CTitleBar::ShowMuteStateAtStart(bool wait)
{
    // The future is invalid if no read was started or if its result was already taken, so the
    // start-up state is applied once and later calls return at once.
    if (!m_mutedAtStart.valid())
        return false;
    // A zero timeout just tests whether the read is done, without blocking the caller.
    if (!wait && m_mutedAtStart.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // Wraps the finished answer as a mute source, so that it takes the same path as a poll and the
    // cache and the icon change together.
    struct KnownMute : IMuteQuery {
        bool muted;
        bool IsLineMuted(int) override { return muted; }
    } known;
    // With `wait` set this blocks until the read ends. Taking the value also makes the future
    // invalid.
    known.muted = m_mutedAtStart.get();
    return RunClockPoll(m_clock.Now(), m_tLastClock, known, m_titleIcons, m_bMuted);
}

}  // namespace lumora
