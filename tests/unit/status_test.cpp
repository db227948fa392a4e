// Battery levels, title-bar layout and press order, the radio switch
// sequences, the two polls and the way to sleep, against recording fakes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../win/stand_ins.h"
#include "home/power.h"
#include "status/battery.h"
#include "status/title_bar.h"

using namespace lumora;

namespace {

// The upper end of each twenty-percent step belongs to that step: 20 gives level 2 and 21 gives
// level 3, up to 81 and above, which give 6. Level 1 is kept for an empty battery, so a single
// percent already gives 2. Readings out of range are clamped: -3 counts as empty, 101 and 254 as
// full.
TEST(BatteryLevel, FollowsTheTwentyPercentSteps)
{
    struct Case {
        int percent, level;
    } cases[] = {{0, 1},  {1, 2},  {20, 2}, {21, 3},  {40, 3},  {41, 4},  {60, 4},
                 {61, 5}, {80, 5}, {81, 6}, {100, 6}, {101, 6}, {254, 6}, {-3, 1}};
    // The last level passed in is 3 throughout, so a known charge that wrongly fell back on it
    // would fail in the rows that expect another level.
    for (const Case& c : cases)
        EXPECT_EQ(BatteryLevel(c.percent, 3), c.level) << c.percent << "%";
}

TEST(BatteryLevel, UnknownChargeKeepsTheLastLevel)
{
    // Going through all six levels shows that the fallback is the argument itself and not some
    // fixed level.
    for (int previous = 1; previous <= 6; ++previous)
        EXPECT_EQ(BatteryLevel(BATTERY_PERCENT_UNKNOWN, previous), previous);
}

TEST(BatteryState, ShowsChargingOnMainsAndTracksTheLevelThere)
{
    BatteryState s;
    EXPECT_EQ(s.PictureIndex(), BATTERY_PICTURE_CHARGING);  // until the first poll

    EXPECT_TRUE(s.Update(90, 1));  // the level is tracked on mains power too
    // 95% is still level 6 and the mains state is still 1, so nothing on screen would differ and
    // no change is reported.
    EXPECT_FALSE(s.Update(95, 1));
    EXPECT_EQ(s.m_nLevel, 6);
    EXPECT_EQ(s.PictureIndex(), BATTERY_PICTURE_CHARGING);

    // Only the mains state moves here, from 1 to 0, while the level stays at 6. The call must
    // still return true, because the picture goes from charging to level 6.
    EXPECT_TRUE(s.Update(90, 0));  // off mains: the tracked level shows at once
    EXPECT_EQ(s.PictureIndex(), 6);
    EXPECT_FALSE(s.Update(85, 0));
    // 85% stays within level 6, but 79% falls into the step from 61 to 80, which is level 5, so
    // this is the first change on battery power.
    EXPECT_TRUE(s.Update(79, 0));
    EXPECT_EQ(s.PictureIndex(), 5);
}

TEST(BatteryState, StatusChangeAlwaysReportsAChange)
{
    BatteryState s;
    // The fields are set by hand to give a known start on battery at level 3. As 30% is also level
    // 3, the next result can only come from the mains state.
    s.m_nACLineStatus = 0;
    s.m_nLevel = 3;
    EXPECT_TRUE(s.Update(30, 255));  // same level, the system cannot tell the mains state
    // A mains state of 255 is drawn like battery power, with the level picture. The charging
    // picture is expected only for state 1.
    EXPECT_EQ(s.PictureIndex(), 3);
    EXPECT_TRUE(s.Update(30, 0));
    // The mains state goes from 0 to 1 while the charge is unknown: the change is reported and
    // level 3 is kept. The same readings again report nothing.
    EXPECT_TRUE(s.Update(BATTERY_PERCENT_UNKNOWN, 1));
    EXPECT_EQ(s.m_nLevel, 3);
    EXPECT_FALSE(s.Update(BATTERY_PERCENT_UNKNOWN, 1));
}

TEST(BatteryState, PictureIndexStaysInRangeForEveryByte)
{
    // The pictures are picked by this index, so it has to stay below the picture count for
    // whatever byte the system reports. The state lives through the inner loop, so each reading is
    // applied on top of the level left by the one before.
    for (int ac : {0, 1, 255}) {
        BatteryState s;
        for (int p = 0; p <= 255; ++p) {
            (void)s.Update(p, ac);
            EXPECT_GE(s.PictureIndex(), 0);
            EXPECT_LT(s.PictureIndex(), BATTERY_PICTURE_COUNT);
        }
    }
}

TEST(TitleBarLayout, RightGroupGrowsLeftFromTheGaugeAndSleepExitSitLeft)
{
    // Widths and heights differ from icon to icon, so a size used for the wrong icon shows up in
    // its rectangle.
    std::array<PicSize, TITLE_ICON_COUNT> sizes = {
        {{30, 20}, {28, 21}, {26, 22}, {24, 23}, {22, 24}, {40, 25}, {35, 26}}};
    Rect battery = PlaceBattery(1024, {50, 30});
    std::array<Rect, TITLE_ICON_COUNT> icons = PlaceTitleIcons(battery, sizes);

    // The gauge ends 5 pixels short of the screen edge: 1024 - 5 = 1019, and 1019 - 50 = 969. Each
    // icon then ends 2 pixels left of its neighbour, so Wi-Fi ends at 967 and starts at 967 - 30 =
    // 937.
    EXPECT_EQ(battery, (Rect{969, 0, 1019, 30}));
    EXPECT_EQ(icons[TITLE_WIFI], (Rect{937, 0, 967, 20}));
    EXPECT_EQ(icons[TITLE_3G], (Rect{907, 0, 935, 21}));
    EXPECT_EQ(icons[TITLE_BLUETOOTH], (Rect{879, 0, 905, 22}));
    EXPECT_EQ(icons[TITLE_VOLUME], (Rect{853, 0, 877, 23}));
    EXPECT_EQ(icons[TITLE_SCREEN], (Rect{829, 0, 851, 24}));
    // Sleep starts 2 pixels from the left edge whatever the gauge's place, and exit follows after
    // the same gap: 2 + 40 + 2 = 44.
    EXPECT_EQ(icons[TITLE_SLEEP], (Rect{2, 0, 42, 25}));
    EXPECT_EQ(icons[TITLE_EXIT], (Rect{44, 0, 79, 26}));
}

TEST(TitleBarLayout, MissingPicturesGiveEmptyRectanglesThatNothingHits)
{
    std::array<PicSize, TITLE_ICON_COUNT> sizes{};
    Rect battery = PlaceBattery(800, {});
    std::array<Rect, TITLE_ICON_COUNT> icons = PlaceTitleIcons(battery, sizes);
    EXPECT_EQ(battery.left, 795);
    // With no widths only the gaps remain: the right margin gives 795, and the five icons of the
    // right group take 2 pixels each, ending at 785.
    EXPECT_EQ(icons[TITLE_SCREEN].left, 795 - 5 * 2);
    // The press is exactly on the empty rectangle's left edge. It misses because the right edge,
    // which is the same coordinate, lies outside.
    EXPECT_EQ(ClassifyTitlePress(icons, {icons[TITLE_WIFI].left, 0}).action, TitlePressAction::Miss);
}

TEST(TitlePress, VolumeScreenAndExitComeFirstThenTheFirstHit)
{
    // Icons left out here keep empty rectangles. The overlaps are deliberate, since separate
    // rectangles could not show in which order they are tested.
    std::array<Rect, TITLE_ICON_COUNT> r{};
    r[TITLE_WIFI] = {100, 0, 130, 30};
    r[TITLE_3G] = {120, 0, 150, 30};  // overlaps Wi-Fi: the earlier icon wins
    r[TITLE_BLUETOOTH] = {200, 0, 230, 30};
    r[TITLE_VOLUME] = {0, 0, 20, 30};  // overlaps sleep below: volume wins over it
    r[TITLE_SCREEN] = {300, 0, 330, 30};
    r[TITLE_SLEEP] = {10, 0, 60, 30};
    r[TITLE_EXIT] = {310, 0, 400, 30};  // overlaps screen: screen wins

    struct Case {
        int x, y;
        TitlePressAction action;
        int icon;
    } cases[] = {
        {5, 5, TitlePressAction::OpenVolume, TITLE_VOLUME},
        {20, 5, TitlePressAction::Activate, TITLE_SLEEP},  // right edge of volume is outside
        {315, 5, TitlePressAction::OpenBrightness, TITLE_SCREEN},
        {350, 5, TitlePressAction::Exit, TITLE_EXIT},
        {125, 5, TitlePressAction::Activate, TITLE_WIFI},
        {140, 5, TitlePressAction::Activate, TITLE_3G},
        {200, 0, TitlePressAction::Activate, TITLE_BLUETOOTH},
        {200, 30, TitlePressAction::Miss, -1},  // bottom edge is outside
        {250, 5, TitlePressAction::Miss, -1},
    };
    // A miss carries icon -1, so a caller must look at the action before using the icon as an
    // index.
    for (const Case& c : cases) {
        TitlePress p = ClassifyTitlePress(r, {c.x, c.y});
        EXPECT_EQ(p.action, c.action) << c.x << "," << c.y;
        EXPECT_EQ(p.icon, c.icon) << c.x << "," << c.y;
    }
}

TEST(TitlePress, PageAtScroll)
{
    // The page is the scroll offset divided by the page width, rounded down: 2047 is still page 1.
    // A width of zero gives page 0 instead of a division by zero.
    EXPECT_EQ(PageAtScroll(2048, 1024), 2);
    EXPECT_EQ(PageAtScroll(2047, 1024), 1);
    EXPECT_EQ(PageAtScroll(0, 1024), 0);
    EXPECT_EQ(PageAtScroll(500, 0), 0);
}

TEST(RadioSwitch, WlanSetsAndClearsItsThreeRegistersInOrder)
{
    test::MemoryEc ec;
    // The other bits set here must survive, as each step reads the register and changes one bit:
    // 0x0101 becomes 0x0109 and 0x1000 becomes 0x1002. The disable register works the other way
    // round, so switching on clears its bit: 0x00C0 becomes 0x0080.
    ec.regs = {{EC_WLAN_CONTROL, 0x0101}, {EC_WLAN_AUX, 0x1000}, {EC_RADIO_DISABLE, 0x00C0}};
    SwitchWlan(ec, true);
    EXPECT_EQ(ec.trace,
              (std::vector<std::string>{"R FC29", "W FC29=0109", "R FC2D", "W FC2D=1002", "R FC2F", "W FC2F=0080"}));
    ec.trace.clear();
    SwitchWlan(ec, false);
    EXPECT_EQ(ec.trace,
              (std::vector<std::string>{"R FC29", "W FC29=0101", "R FC2D", "W FC2D=1000", "R FC2F", "W FC2F=00C0"}));
}

TEST(RadioSwitch, ThreeGUsesTwoReadModifyWritesOfItsControlRegister)
{
    test::MemoryEc ec;
    ec.regs = {{EC_3G_CONTROL, 0x0001}, {EC_RADIO_DISABLE, 0x00C0}};
    Switch3G(ec, true);
    // The control register is read again before the second write, which then builds on the first:
    // 0x0001, 0x0011, 0x0091. Merging both into one write would give the same final value but fail
    // the trace.
    EXPECT_EQ(ec.trace,
              (std::vector<std::string>{"R FC27", "W FC27=0011", "R FC27", "W FC27=0091", "R FC2F", "W FC2F=0040"}));
    ec.trace.clear();
    Switch3G(ec, false);
    // Switching off keeps the order of switching on, 0x10 first and 0x80 second, so the value
    // between is 0x0081. The disable bit is set last.
    EXPECT_EQ(ec.trace,
              (std::vector<std::string>{"R FC27", "W FC27=0081", "R FC27", "W FC27=0001", "R FC2F", "W FC2F=00C0"}));
}

// The states cached between polls, 1 for on, which PollRadios compares with the registers and
// updates. Starting with everything on makes a first poll report just the radios found off.
struct Radios {
    int g3 = 1, wlan = 1, bt = 1;
};

TEST(StatusPoll, ThreeGNeedsBothBits)
{
    struct Case {
        uint16_t reg;
        int on;
    } cases[] = {{0x90, 1}, {0xFF, 1}, {0x10, 0}, {0x80, 0}, {0x00, 0}, {0x6F, 0}};
    for (const Case& c : cases) {
        test::MemoryEc ec;
        // The wireless register agrees with the cache, so a repaint can come only from the 3G
        // bits. 0x10 or 0x80 alone counts as off, and so does 0x6F, which has neither.
        ec.regs = {{EC_3G_CONTROL, c.reg}, {EC_WLAN_CONTROL, 0x08}};
        Radios r;
        PollOutcome out = PollRadios(ec, false, r.g3, r.wlan, r.bt);
        EXPECT_EQ(r.g3, c.on) << std::hex << c.reg;
        EXPECT_EQ(out.repaint, c.on == 0) << std::hex << c.reg;
    }
}

TEST(StatusPoll, FirstPollChangesOnlyTheRadiosThatAreOff)
{
    test::MemoryEc ec;
    ec.regs = {{EC_3G_CONTROL, 0x10}, {EC_WLAN_CONTROL, 0x08}};
    Radios r;
    PollOutcome out = PollRadios(ec, false, r.g3, r.wlan, r.bt);
    ASSERT_EQ(out.count, 1);
    EXPECT_EQ(out.changes[0].icon, TITLE_3G);
    EXPECT_FALSE(out.changes[0].enabled);
    EXPECT_TRUE(out.repaint);

    // Wi-Fi off too: both the Wi-Fi and the Bluetooth icon follow the one bit.
    ec.regs[EC_WLAN_CONTROL] = 0x00;
    // The 3G register still reads off, but the first poll stored that in the cache, so only the
    // two wireless icons are reported now.
    out = PollRadios(ec, false, r.g3, r.wlan, r.bt);
    ASSERT_EQ(out.count, 2);
    EXPECT_EQ(out.changes[0].icon, TITLE_WIFI);
    EXPECT_EQ(out.changes[1].icon, TITLE_BLUETOOTH);
    EXPECT_EQ(r.wlan, 0);
    EXPECT_EQ(r.bt, 0);

    out = PollRadios(ec, false, r.g3, r.wlan, r.bt);
    EXPECT_EQ(out.count, 0);
    EXPECT_FALSE(out.repaint);
    // Only the registers are read: a quiet poll writes nothing.
    for (const std::string& t : ec.trace)
        EXPECT_EQ(t[0], 'R') << t;
}

TEST(StatusPoll, BatteryChangeAloneRepaints)
{
    test::MemoryEc ec;
    ec.regs = {{EC_3G_CONTROL, 0x90}, {EC_WLAN_CONTROL, 0x08}};
    Radios r;
    // The second argument says that the battery picture changed. It asks for a repaint without
    // adding an icon change, as both registers match the cache.
    PollOutcome out = PollRadios(ec, true, r.g3, r.wlan, r.bt);
    EXPECT_TRUE(out.repaint);
    EXPECT_EQ(out.count, 0);
}

TEST(StatusPoll, PressedIconWhoseRegisterDidNotChangeKeepsItsFlippedState)
{
    // The controller ignores the switch: the Wi-Fi icon was flipped to off
    // by the press, the register still says on, and so does the cache.
    class DeafEc : public test::MemoryEc {
    public:
        // Reads still return what is in regs, so the switch sequence runs to its end while the
        // registers keep saying on.
        void Write(uint16_t, uint16_t) override {}
    } ec;
    ec.regs = {{EC_3G_CONTROL, 0x90}, {EC_WLAN_CONTROL, 0x08}};
    Radios r;
    bool wifiEnabled = true;
    wifiEnabled = !wifiEnabled;  // what the icon's Activate does before switching
    SwitchWlan(ec, wifiEnabled);
    // The poll compares register and cache, not register and icon, so the mismatch left by the
    // press is not noticed, however many ticks pass.
    for (int tick = 0; tick < 3; ++tick) {
        PollOutcome out = PollRadios(ec, false, r.g3, r.wlan, r.bt);
        EXPECT_EQ(out.count, 0);
        EXPECT_FALSE(out.repaint);
    }
    // Once the register does change, the poll sets the icon from it.
    ec.regs[EC_WLAN_CONTROL] = 0;
    PollOutcome out = PollRadios(ec, false, r.g3, r.wlan, r.bt);
    EXPECT_EQ(out.count, 2);
}

TEST(ClockPoll, RepaintsWhenTheTimeMovedAWholeMinuteEitherWaySinceTheLastRepaint)
{
    int64_t last = 1000;
    int muted = 0;
    struct Step {
        int64_t now;
        bool repaint;
        int64_t last;
    } steps[] = {{1000, false, 1000},
                 {1059, false, 1000},
                 {1060, true, 1060},
                 {1061, false, 1060},
                 {1200, true, 1200},
                 // The clock set back: a minute or more repaints at once, and the
                 // next minute counts from the new time rather than the old one.
                 {1141, false, 1200},
                 {1140, true, 1140},
                 {500, true, 500},
                 {559, false, 500},
                 {560, true, 560}};
    for (const Step& s : steps) {
        // The third argument is the current mute state and agrees with the cache, leaving time as
        // the only cause. The stored time moves only with a repaint: 1059 is 59 seconds on and
        // leaves 1000 in place, so 1060 is a full minute.
        PollOutcome out = PollClock(s.now, last, false, muted);
        EXPECT_EQ(out.repaint, s.repaint) << s.now;
        EXPECT_EQ(last, s.last) << s.now;
        EXPECT_EQ(out.count, 0);
    }
}

TEST(ClockPoll, MuteChangeSetsTheVolumeIconAndRepaints)
{
    int64_t last = 0;
    int muted = 0;
    // Ten seconds are too few for a clock repaint, so this one comes from the mute state. The
    // icon's enabled flag is its opposite: muted means not enabled.
    PollOutcome out = PollClock(10, last, true, muted);
    ASSERT_EQ(out.count, 1);
    EXPECT_EQ(out.changes[0].icon, TITLE_VOLUME);
    EXPECT_FALSE(out.changes[0].enabled);
    EXPECT_TRUE(out.repaint);
    EXPECT_EQ(muted, 1);

    out = PollClock(11, last, true, muted);
    EXPECT_FALSE(out.repaint);

    out = PollClock(12, last, false, muted);
    ASSERT_EQ(out.count, 1);
    EXPECT_TRUE(out.changes[0].enabled);
}

TEST(Sleep, StandbyWhereItExistsTheDisplayOffWhereOnlyAlwaysOnStandbyDoes)
{
    struct Case {
        const char* machine;
        bool known, s1, s2, s3, hibernate, aoac;
        const char* done;  // "suspend", "display off" or ""
    } cases[] = {
        {"S3", true, false, false, true, true, false, "suspend"},
        {"S1 only, as Wine reports", true, true, false, false, true, false, "suspend"},
        {"S2 only", true, false, true, false, false, false, "suspend"},
        {"always-on standby only", true, false, false, false, false, true, "display off"},
        // A suspend here would hibernate.
        {"always-on standby with hibernation", true, false, false, false, true, true, "display off"},
        {"hibernation only", true, false, false, false, true, false, ""},
        {"neither", true, false, false, false, false, false, ""},
        {"capabilities unknown", false, false, false, false, false, true, "suspend"},
    };
    // Only the address of this variable matters: it stands in for the window and must reach the
    // display-off call unchanged.
    int frame = 0;
    for (const Case& c : cases) {
        test::FakePower power;
        power.sleepStatesKnown = c.known;
        power.sleepStates.s1 = c.s1;
        power.sleepStates.s2 = c.s2;
        power.sleepStates.s3 = c.s3;
        power.sleepStates.hibernate = c.hibernate;
        power.sleepStates.aoac = c.aoac;
        PutToSleep(power, &frame);
        // Everything that was done goes into one string, so a suspend together with a display-off
        // gives a text that no row expects. A repeated suspend would not show there, hence the
        // separate count check below.
        std::string done = power.suspends ? "suspend" : "";
        for (void* window : power.displaysOff) {
            done += done.empty() ? "display off" : "+display off";
            EXPECT_EQ(window, &frame) << c.machine;
        }
        EXPECT_LE(power.suspends, 1) << c.machine;
        EXPECT_EQ(done, c.done) << c.machine;
    }
}

}  // namespace
