// The title bar's gauge and icons as Win32 objects: pictures from a folder,
// placement, the press order with its side effects, the two polls and the
// way to sleep, against the simulated controller library and fakes of power
// and mute, and against the system's power where sleep needs its privilege.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ini_store.h"
#include "home/config.h"
#include "stand_ins.h"
#include "status/ec_driver_win.h"
#include "status/power_win.h"
#include "status/title_bar_win.h"
#include "win_test_util.h"

using namespace lumora;

namespace {

// Each picture a solid colour and a size of its own, so a test can tell
// which one an item shows.
struct Pic {
    // File name, appended directly to the folder path; the code that builds the gauge and icons
    // loads its pictures by these names, so the spelling must match.
    const wchar_t* name;
    // No two widths in the table are equal. The tests identify the shown picture by its width
    // alone, so a new or changed entry needs a width that is still free.
    int cx, cy;
};
const Pic kPictures[] = {
    {L"powercharge.png", 40, 24},
    {L"power0.png", 41, 24},
    {L"power1.png", 42, 24},
    {L"power2.png", 43, 24},
    {L"power3.png", 44, 24},
    {L"power4.png", 45, 24},
    {L"power5.png", 46, 24},
    {L"wifienable.png", 20, 22},
    {L"wifidisnable.png", 21, 22},
    {L"3genable.png", 22, 22},
    {L"3gdisnable.png", 23, 22},
    {L"bluetoothenable.png", 24, 22},
    {L"bluetoothdisnable.png", 25, 22},
    {L"volenable.png", 26, 22},
    {L"voldisnable.png", 30, 23},
    {L"screen.png", 28, 22},
    {L"computersleep.png", 32, 26},
    {L"exit.png", 34, 26},
};

// The ASSERTs return from this helper only, so after a failed save SetUp still goes on; the
// failure is recorded against the test all the same.
void WritePictures(const std::wstring& folder)
{
    test::EnsureGdiplus();
    int n = 0;
    for (const Pic& p : kPictures) {
        CPicture picture;
        // With 18 entries n reaches 17, so the channels stay in range: the last picture is
        // RGB(170, 100, 85).
        ASSERT_TRUE(picture.Create(p.cx, p.cy, RGB(10 * n, 100, 255 - 10 * n)));
        ASSERT_TRUE(picture.SavePng((folder + p.name).c_str()));
        ++n;
    }
}

// Reads in text mode, so line ends come back as a bare \n, which is how the expected register
// dumps are written. A file that cannot be opened gives an empty string.
std::string ReadText(const std::wstring& path)
{
    std::ifstream f{std::filesystem::path(path)};
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A privilege's LUID is only fixed until the next restart of the system, so it is looked up by
// name and not written as a constant.
LUID ShutdownPrivilege()
{
    LUID luid = {};
    EXPECT_TRUE(LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &luid));
    return luid;
}

// The shutdown privilege's attributes in this process's token; -1 when the
// token does not hold it.
long ShutdownPrivilegeAttributes()
{
    // Also -1 when the token cannot be opened. That stays distinct from 0, which means the
    // privilege is held but disabled.
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return -1;
    DWORD size = 0;
    // The first call has no buffer and is expected to fail; it only fills in the size the
    // privilege list needs.
    GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    long attributes = -1;
    if (size && GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) {
        const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
        const LUID wanted = ShutdownPrivilege();
        for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
            const LUID& luid = privileges->Privileges[i].Luid;
            if (luid.LowPart == wanted.LowPart && luid.HighPart == wanted.HighPart)
                attributes = static_cast<long>(privileges->Privileges[i].Attributes);
        }
    }
    CloseHandle(token);
    return attributes;
}

// Replaces the attributes of this one privilege: 0 disables it, SE_PRIVILEGE_ENABLED enables it.
// AdjustTokenPrivileges returns TRUE even when the token does not hold the privilege, so the
// caller checks that it is held beforehand and reads the attributes back afterwards.
void SetShutdownPrivilegeAttributes(DWORD attributes)
{
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token));
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Luid = ShutdownPrivilege();
    privileges.Privileges[0].Attributes = attributes;
    EXPECT_TRUE(AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr));
    CloseHandle(token);
}

class TitleBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        WritePictures(m_dir.Path());
        // Its own copy of the simulated controller, so the registers are ours.
        ASSERT_TRUE(
            CopyFileW((test::ProgramFolder() + L"ecdriver.dll").c_str(), (m_dir / L"ecdriver.dll").c_str(), FALSE));
        // All radios start switched on. The temporary stream is closed at the end of this
        // statement, so the registers are complete on disk before the library is loaded.
        std::ofstream(std::filesystem::path(m_dir / L"ecdriver.regs"))
            << "FC27=0090\nFC29=0008\nFC2D=0002\nFC2F=0000\n";
        ASSERT_EQ(m_ec.Load((m_dir / L"ecdriver.dll").c_str()), CEcDriver::LoadResult::Loaded);

        m_mainWindow.staysOpen = true;
        ASSERT_TRUE(m_mainWindow.Create(RECT{0, 0, 10, 10}));
        m_main = m_mainWindow.GetSafeHwnd();
    }
    // The library was loaded from m_dir, and Windows does not delete a DLL file that is still
    // mapped, so it is let go before the folder goes away.
    void TearDown() override { m_ec.Free(); }

    void Build(bool muted, int pageWidth = 1024) { Build(muted, m_power, pageWidth); }
    // The gauge comes first because the icons are laid out from its rectangle. This overload lets
    // a test put another power source in place of the fake.
    void Build(bool muted, IPower& power, int pageWidth = 1024)
    {
        m_battery = CreateBatteryGauge(m_dir.Path(), pageWidth);
        HWND main = m_main;
        m_icons = CreateTitleBarIcons(m_dir.Path(), TitleBarEnv{m_ec, power, [main] { return main; }},
                                      m_battery->GetRect(), muted);
    }
    // Returns whether the poll changed something that shows. The three members carry the last
    // known radio states from one poll to the next.
    bool StatusPoll() { return RunStatusPoll(m_power, *m_battery, m_ec, m_icons, m_b3GOn, m_bWlanOn, m_bBluetoothOn); }
    // One pixel in from the top left corner, which lies inside the rectangle of an icon that has
    // its picture.
    Point Inside(int icon) const { return {m_icons[icon]->GetRect().left + 1, m_icons[icon]->GetRect().top + 1}; }
    int Width(int icon) const { return m_icons[icon]->GetPicture().Width(); }
    int Closes() const { return m_mainWindow.closes; }

    // Declared first and so destroyed last, after the members that were built from files in it.
    test::TempDir m_dir;
    CEcDriver m_ec;
    test::FakePower m_power;
    test::StandInMainWindow m_mainWindow;
    HWND m_main = nullptr;
    std::unique_ptr<CBatteryGauge> m_battery;
    TitleBarIcons m_icons;
    // Start at 1 to agree with the registers SetUp writes, so a first poll finds no change.
    int m_b3GOn = 1, m_bWlanOn = 1, m_bBluetoothOn = 1;
};

TEST_F(TitleBarTest, PlacesGaugeAndIconsFromTheirPictures)
{
    Build(false);
    // Where each goes is the layout table's (native); here the rectangles
    // come from the pictures' sizes.
    EXPECT_EQ(m_battery->GetRect(), (Rect{1024 - 40 - 5, 0, 1019, 24}));  // the charging picture
    ASSERT_EQ(m_icons.size(), 7u);
    for (int i = 0; i < TITLE_ICON_COUNT; ++i) {
        const Rect& r = m_icons[i]->GetRect();
        EXPECT_EQ(r.Width(), Width(i)) << i;
        EXPECT_EQ(r.Height(), m_icons[i]->GetPicture().Height()) << i;
    }
    // 36 + 34 = 70: the width and the height of 26 are those of "exit.png".
    EXPECT_EQ(m_icons[TITLE_EXIT]->GetRect(), (Rect{36, 0, 70, 26}));
    EXPECT_EQ(m_icons[TITLE_BLUETOOTH]->GetCaption(), L"蓝牙");
    EXPECT_EQ(m_icons[TITLE_EXIT]->GetCaption(), L"退出");
    for (const auto& icon : m_icons)
        EXPECT_EQ(icon->IsEnabled(), 1);
}

TEST_F(TitleBarTest, MutedAtStartTheVolumeIconIsMeasuredWithItsDisabledPicture)
{
    Build(true);
    EXPECT_EQ(m_icons[TITLE_VOLUME]->IsEnabled(), 0);
    // "voldisnable.png" is 30 x 23, the enabled picture 26 x 22, so both checks tell the two
    // apart.
    EXPECT_EQ(m_icons[TITLE_VOLUME]->GetRect().Width(), 30);
    EXPECT_EQ(m_icons[TITLE_VOLUME]->GetRect().bottom, 23);
    // The screen icon moves left by the wider picture.
    EXPECT_EQ(m_icons[TITLE_SCREEN]->GetRect().right, m_icons[TITLE_VOLUME]->GetRect().left - 2);
}

TEST_F(TitleBarTest, MissingPicturesLeaveEmptyItemsAndNothingFails)
{
    test::TempDir empty;
    auto battery = CreateBatteryGauge(empty.Path(), 800);
    EXPECT_TRUE(battery->GetPicture().IsNull());
    // 800 - 0 - 5 = 795: the margin of 5 remains, but with no picture the rectangle has no width
    // or height.
    EXPECT_EQ(battery->GetRect(), (Rect{795, 0, 795, 0}));
    TitleBarIcons icons = CreateTitleBarIcons(empty.Path(), TitleBarEnv{m_ec, m_power, nullptr}, battery->GetRect(),
                                              false);
    for (const auto& icon : icons) {
        EXPECT_TRUE(icon->GetPicture().IsNull());
        // Even the icon's own left edge must miss, because an empty rectangle contains no point.
        EXPECT_FALSE(icon->HitTest(icon->GetRect().left, 0));
    }
    // A press where the empty icons sit does nothing.
    TitlePress press = PressTitleBar(icons, {2, 0}, empty / L"IconConfig.ini", 0, 800);
    EXPECT_EQ(press.action, TitlePressAction::Miss);
}

TEST_F(TitleBarTest, LoadPictureReplacesOneSide)
{
    Build(false);
    CTitleBarIconDis& wifi = *m_icons[TITLE_WIFI];
    // The flag picks the side: false replaces the disabled picture, true the enabled one. 34 below
    // is the width of "exit.png".
    EXPECT_EQ(wifi.LoadPicture(m_dir / L"exit.png", false), 1);
    wifi.SetEnabled(0);
    EXPECT_EQ(wifi.GetPicture().Width(), 34);
    // A failed load returns 0 and still clears that side; the earlier picture is not kept.
    EXPECT_EQ(wifi.LoadPicture(m_dir / L"nothing.png", true), 0);
    wifi.SetEnabled(1);
    EXPECT_TRUE(wifi.GetPicture().IsNull());
}

TEST_F(TitleBarTest, BluetoothPressSwitchesTheWirelessLanAndOnePollShowsItOnBothIcons)
{
    Build(false);
    EXPECT_FALSE(StatusPoll()) << "registers say on, as the caches do; the charge is unknown on mains";

    TitlePress press = PressTitleBar(m_icons, Inside(TITLE_BLUETOOTH), m_dir / L"IconConfig.ini", 0, 1024);
    EXPECT_EQ(press.action, TitlePressAction::Activate);
    EXPECT_EQ(press.icon, TITLE_BLUETOOTH);
    // Only the pressed icon flips at once. The radio registers behind both icons have already
    // changed, but the Wi-Fi icon keeps its old state until a poll reads them.
    EXPECT_EQ(m_icons[TITLE_BLUETOOTH]->IsEnabled(), 0);
    EXPECT_EQ(m_icons[TITLE_WIFI]->IsEnabled(), 1);
    EXPECT_EQ(ReadText(m_dir / L"ecdriver.regs"), "FC27=0090\nFC29=0000\nFC2D=0000\nFC2F=0040\n");

    // The caches still hold 1 while the registers now say off, so this poll reports a change; the
    // next one finds them equal and returns false.
    EXPECT_TRUE(StatusPoll());
    EXPECT_EQ(m_icons[TITLE_WIFI]->IsEnabled(), 0);
    EXPECT_EQ(m_icons[TITLE_BLUETOOTH]->IsEnabled(), 0);
    EXPECT_EQ(m_icons[TITLE_WIFI]->GetPicture().Width(), 21);  // "wifidisnable.png"
    EXPECT_FALSE(StatusPoll());

    // Wi-Fi switches it back on for both.
    PressTitleBar(m_icons, Inside(TITLE_WIFI), m_dir / L"IconConfig.ini", 0, 1024);
    EXPECT_EQ(ReadText(m_dir / L"ecdriver.regs"), "FC27=0090\nFC29=0008\nFC2D=0002\nFC2F=0000\n");
    EXPECT_TRUE(StatusPoll());
    EXPECT_EQ(m_icons[TITLE_BLUETOOTH]->IsEnabled(), 1);
}

TEST_F(TitleBarTest, ThreeGPressWritesItsBitsAndThePollFollowsTheRegister)
{
    Build(false);
    PressTitleBar(m_icons, Inside(TITLE_3G), m_dir / L"IconConfig.ini", 0, 1024);
    // The press clears 0x90 in FC27 and sets 0x80 in FC2F; the two registers in between, which the
    // Bluetooth press changes, keep their values.
    EXPECT_EQ(ReadText(m_dir / L"ecdriver.regs"), "FC27=0000\nFC29=0008\nFC2D=0002\nFC2F=0080\n");
    EXPECT_TRUE(StatusPoll());
    EXPECT_EQ(m_b3GOn, 0);
    EXPECT_EQ(m_icons[TITLE_3G]->GetPicture().Width(), 23);
}

TEST_F(TitleBarTest, VolumeScreenAndSleep)
{
    Build(false);
    std::string before = ReadText(m_dir / L"ecdriver.regs");
    EXPECT_EQ(PressTitleBar(m_icons, Inside(TITLE_VOLUME), m_dir / L"IconConfig.ini", 0, 1024).action,
              TitlePressAction::OpenVolume);
    EXPECT_EQ(PressTitleBar(m_icons, Inside(TITLE_SCREEN), m_dir / L"IconConfig.ini", 0, 1024).action,
              TitlePressAction::OpenBrightness);
    // Opening a pop-up must not toggle the icon; mute is changed elsewhere and reaches this icon
    // by the clock poll.
    EXPECT_EQ(m_icons[TITLE_VOLUME]->IsEnabled(), 1);

    TitlePress sleep = PressTitleBar(m_icons, Inside(TITLE_SLEEP), m_dir / L"IconConfig.ini", 0, 1024);
    EXPECT_EQ(sleep.action, TitlePressAction::Activate);
    EXPECT_EQ(m_power.suspends, 1);
    // Sleep is an action, not a switch, so its icon stays enabled after the press.
    EXPECT_EQ(m_icons[TITLE_SLEEP]->IsEnabled(), 1);
    EXPECT_TRUE(m_power.displaysOff.empty());

    // Between two icons and on the gauge: nothing.
    Rect gauge = m_battery->GetRect();
    EXPECT_EQ(PressTitleBar(m_icons, {gauge.left + 1, 1}, m_dir / L"IconConfig.ini", 0, 1024).action,
              TitlePressAction::Miss);
    // A rectangle's right edge is exclusive, so this point is the first pixel past the Wi-Fi icon.
    EXPECT_EQ(
        PressTitleBar(m_icons, {m_icons[TITLE_WIFI]->GetRect().right, 1}, m_dir / L"IconConfig.ini", 0, 1024).action,
        TitlePressAction::Miss);
    EXPECT_EQ(ReadText(m_dir / L"ecdriver.regs"), before);
    EXPECT_EQ(Closes(), 0);
    // None of these presses may record a page, so the file must not even have been created.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_dir / L"IconConfig.ini")));
}

TEST_F(TitleBarTest, ExitRecordsTheShownPageThenClosesTheMainWindow)
{
    Build(false);
    std::ofstream(std::filesystem::path(m_dir / L"IconConfig.ini"))
        << "[BACKGROUND]\r\nBACKGROUND_NUMBER=3\r\nBACKGROUND_LOGON=0\r\nBACKGROUND_1=a.jpg\r\n";
    // The main window reads the start page when it is asked to close.
    int logonAtClose = -1;
    // Runs while the press is still in progress. It captures the value at that moment, so a page
    // recorded only after the close would leave 0 here, and no close at all would leave -1.
    m_mainWindow.onClose = [&] {
        logonAtClose = IniStore(m_dir / L"IconConfig.ini").GetInt(L"BACKGROUND", L"BACKGROUND_LOGON");
    };

    // Scrolled 10 pixels past the start of page 2: 2058 / 1024 gives 2.
    TitlePress press = PressTitleBar(m_icons, Inside(TITLE_EXIT), m_dir / L"IconConfig.ini", 2 * 1024 + 10, 1024);
    EXPECT_EQ(press.action, TitlePressAction::Exit);
    EXPECT_EQ(Closes(), 1);
    EXPECT_EQ(logonAtClose, 2);
    IniStore ini(m_dir / L"IconConfig.ini");
    EXPECT_EQ(ini.GetString(L"BACKGROUND", L"BACKGROUND_LOGON"), L"2");
    // Recording the page must leave the other keys of the section as they were.
    EXPECT_EQ(ini.GetString(L"BACKGROUND", L"BACKGROUND_1"), L"a.jpg");
}

TEST_F(TitleBarTest, StatusPollFeedsTheGauge)
{
    Build(false);
    EXPECT_EQ(m_battery->GetPicture().Width(), 40);
    m_power.acLine = 0;
    m_power.percent = 55;
    EXPECT_TRUE(StatusPoll());
    // 55 percent is level 4, drawn with "power3.png": the level is one above the number in the
    // file name.
    EXPECT_EQ(m_battery->GetPicture().Width(), 44);  // "power3.png"
    EXPECT_FALSE(StatusPoll());
    m_power.percent = 255;  // the system lost track: the last level stays
    EXPECT_FALSE(StatusPoll());
    EXPECT_EQ(m_battery->GetPicture().Width(), 44);
    m_power.available = false;
    // A charge of 0 would change the level if it were read, so an unchanged gauge shows that a
    // failed power query is ignored.
    m_power.percent = 0;
    EXPECT_FALSE(StatusPoll());
    EXPECT_EQ(m_battery->GetLevel(), 4);
}

TEST_F(TitleBarTest, ClockPollFollowsMuteAndTheMinute)
{
    Build(false);
    test::CountingMute mute;
    int bMuted = 0;
    int64_t last = 5000;
    // 30 seconds on and mute unchanged: nothing to repaint.
    EXPECT_FALSE(RunClockPoll(5030, last, mute, m_icons, bMuted));
    mute.muted = true;
    // True because of mute alone; the time kept in last does not move. At 5060 it is the other way
    // round: mute is unchanged and the minute causes the repaint.
    EXPECT_TRUE(RunClockPoll(5031, last, mute, m_icons, bMuted));
    EXPECT_EQ(m_icons[TITLE_VOLUME]->GetPicture().Width(), 30);  // "voldisnable.png"
    EXPECT_EQ(last, 5000);
    EXPECT_TRUE(RunClockPoll(5060, last, mute, m_icons, bMuted));
    EXPECT_EQ(last, 5060);
    // Each poll asks for the mute state exactly once, and for the speakers' line.
    EXPECT_EQ(mute.queries, 3);
    EXPECT_EQ(mute.kinds, std::vector<int>(3, MIXER_LINE_SPEAKERS));
}

TEST_F(TitleBarTest, SleepEnablesTheShutdownPrivilegeThatTheSuspendNeeds)
{
    // As for an interactive user: held, but disabled.
    const long before = ShutdownPrivilegeAttributes();
    ASSERT_NE(before, -1);
    SetShutdownPrivilegeAttributes(0);
    ASSERT_EQ(ShutdownPrivilegeAttributes() & SE_PRIVILEGE_ENABLED, 0);

    CSystemPower power;
    SleepStates states;
    ASSERT_TRUE(power.GetSleepStates(states));
    // On any other choice the press would not take the suspend path, and the privilege check below
    // would prove nothing about it.
    ASSERT_EQ(ChooseSleep(&states), SleepAction::Suspend) << "this Wine reports no standby state";
    // The press below goes to the system's own power object, not to m_power.
    Build(false, power);
    EXPECT_EQ(PressTitleBar(m_icons, Inside(TITLE_SLEEP), m_dir / L"IconConfig.ini", 0, 1024).action,
              TitlePressAction::Activate);
    EXPECT_NE(ShutdownPrivilegeAttributes() & SE_PRIVILEGE_ENABLED, 0);
    // Puts the process back as it was for later tests. Only the enabled bit is passed on:
    // attributes of 3 (enabled, and enabled by default) become 2.
    SetShutdownPrivilegeAttributes(static_cast<DWORD>(before) & SE_PRIVILEGE_ENABLED);
}

TEST_F(TitleBarTest, AlwaysOnStandbyTurnsTheDisplayOffThroughTheMainWindowOnly)
{
    // A second top-level window, there to show that the display command goes to the one handle and
    // is not broadcast.
    test::StandInMainWindow other;
    other.staysOpen = true;
    ASSERT_TRUE(other.Create(RECT{0, 0, 10, 10}));
    m_power.sleepStates = SleepStates{};
    m_power.sleepStates.aoac = true;
    // Hibernation is offered too, yet always-on standby takes precedence: no suspend is requested.
    m_power.sleepStates.hibernate = true;
    Build(false);
    PressTitleBar(m_icons, Inside(TITLE_SLEEP), m_dir / L"IconConfig.ini", 0, 1024);
    EXPECT_EQ(m_power.suspends, 0);
    // The handle comes from the getter given to the icons in Build.
    ASSERT_EQ(m_power.displaysOff, std::vector<void*>{m_main});

    // The system's way: the window's own system command, monitor power 2 (off).
    CSystemPower().TurnDisplayOff(m_main);
    // Written as command/parameter. There is just one entry because the press above went to the
    // fake, which only recorded the handle.
    EXPECT_EQ(m_mainWindow.systemCommands, std::vector<std::string>{"F170/2"});
    EXPECT_TRUE(other.systemCommands.empty());
}

}  // namespace
