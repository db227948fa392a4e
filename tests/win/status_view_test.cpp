// The title bar's live items in the real desktop view: radio switches through
// the simulated controller, mute through the real mixer, the exit icon, and
// quiet polls that must not repaint. Pictures are read back from the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "desktop/lumora_view_win.h"
#include "desktop_fixture.h"
#include "framework/ini_store.h"
#include "input_harness.h"
#include "res/resource.h"
#include "stand_ins.h"
#include "status/ec_driver_win.h"
#include "win_test_util.h"

namespace lumora {
namespace {

using test::DesktopFixture;

// Every status picture a solid colour of its own (neither white, the status
// layer's key, nor the title bar's colour), so one pixel tells which shows.
struct StatusPicture {
    const wchar_t* name;
    int cx, cy;
    uint32_t rgb;
};
const StatusPicture kStatusPictures[] = {
    {L"powercharge.png", 40, 24, 0x10A010},
    {L"power0.png", 40, 24, 0x200000},
    {L"power1.png", 40, 24, 0x300000},
    {L"power2.png", 40, 24, 0x400000},
    {L"power3.png", 40, 24, 0x500000},
    {L"power4.png", 40, 24, 0x600000},
    {L"power5.png", 40, 24, 0x700000},
    {L"wifienable.png", 24, 24, 0x00C000},
    {L"wifidisnable.png", 24, 24, 0xC00000},
    {L"3genable.png", 24, 24, 0x00C040},
    {L"3gdisnable.png", 24, 24, 0xC00040},
    {L"bluetoothenable.png", 24, 24, 0x0000C0},
    {L"bluetoothdisnable.png", 24, 24, 0xC000C0},
    {L"volenable.png", 24, 24, 0x40C000},
    {L"voldisnable.png", 24, 24, 0xC04000},
    {L"screen.png", 24, 24, 0x808000},
    {L"computersleep.png", 24, 24, 0x008080},
    {L"exit.png", 24, 24, 0x800080},
};

uint32_t Colour(const wchar_t* name)
{
    for (const StatusPicture& p : kStatusPictures)
        if (std::wstring(p.name) == name)
            return p.rgb;
    return 0;
}

std::string ReadText(const std::wstring& path)
{
    std::ifstream f{std::filesystem::path(path)};
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

using test::StandInMainWindow;

class StatusViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(mixerGetNumDevs(), 0u) << "no mixer: the tests need a sound server (tools/session.sh)";
        m_fixture.pages = 3;
        ASSERT_TRUE(m_fixture.Write());
        const std::wstring res = m_fixture.GetFolders().resolution;
        for (const StatusPicture& p : kStatusPictures) {
            const uint32_t argb = 0xFF000000u | p.rgb;
            ASSERT_TRUE(test::WriteOpaque(res + p.name, p.cx, p.cy, [argb](int, int) { return argb; }));
        }
        // The view's own copy of the simulated controller, its registers beside it.
        m_regs = m_fixture.Path() + L"ecdriver.regs";
        ASSERT_TRUE(CopyFileW((test::ProgramFolder() + L"ecdriver.dll").c_str(),
                              (m_fixture.Path() + L"ecdriver.dll").c_str(), FALSE));
        std::ofstream(std::filesystem::path(m_regs)) << "FC27=0090\nFC29=0008\nFC2D=0002\nFC2F=0000\n";
        ASSERT_EQ(m_ec.Load((m_fixture.Path() + L"ecdriver.dll").c_str()), CEcDriver::LoadResult::Loaded);
        CVolumeOutMaster().SwitchOn();
    }
    void TearDown() override
    {
        m_view.reset();
        m_ec.Free();
    }

    // A top-level window of the page's size for the view. Wine waits two
    // seconds for a screen-sized window to be unmapped, so tests share one
    // unless they close it.
    static StandInMainWindow& MakeHost(StandInMainWindow& host, SIZE size)
    {
        if (!host.GetSafeHwnd()) {
            EXPECT_TRUE(host.Create(RECT{0, 0, size.cx, size.cy}, WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW));
            host.ShowWindow(SW_SHOWNOACTIVATE);
        }
        host.closes = 0;
        return host;
    }

    // The view in the shared host, or in `own` when given; `complete`: with
    // everything start-up leaves for after the first paint done.
    void Start(StandInMainWindow* own = nullptr, bool complete = true)
    {
        m_context = std::make_unique<AppContext>(
            AppContext{m_fixture.GetFolders(), m_ec, m_shell, m_pictures, &m_power});
        m_view = std::make_unique<CLumoraView>(*m_context);
        const SIZE size = m_view->FirstWallpaperSize();
        static StandInMainWindow shared;
        m_host = &MakeHost(own ? *own : shared, size);
        ASSERT_TRUE(m_view->Create(m_host->GetSafeHwnd(), RECT{0, 0, size.cx, size.cy}));
        m_view->OnInitialUpdate();
        if (complete)
            m_view->CompleteStartup();
        Settle();
    }

    void Settle() { test::Drain(m_view->GetSafeHwnd()); }
    // One tick of the view's timer `id`, given by hand.
    void Tick(UINT_PTR id) { test::InputHarness(m_view->GetSafeHwnd()).Tick(id); }

    // The pixel at the middle of a title-bar icon as the view composes it.
    uint32_t IconPixel(int icon)
    {
        const RECT client = m_view->GetClientRect();
        const Rect& r = m_view->GetTitleIcons()[icon]->GetRect();
        const auto pixels = test::PrintedPixels(m_view->GetSafeHwnd(), client.right, client.bottom);
        return pixels[static_cast<size_t>((r.top + r.bottom) / 2) * client.right + (r.left + r.right) / 2];
    }
    POINT Centre(int icon) const
    {
        const Rect& r = m_view->GetTitleIcons()[icon]->GetRect();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Until the icon shows the picture, with a generous deadline.
    bool Shows(int icon, const wchar_t* picture, DWORD timeoutMs = 5000)
    {
        const uint32_t want = Colour(picture);
        return test::PumpUntil([&] { return IconPixel(icon) == want; }, timeoutMs);
    }

    DesktopFixture m_fixture;
    std::wstring m_regs;
    CEcDriver m_ec;
    test::RecordingShell m_shell;
    test::FakePower m_power;
    SharedPictures m_pictures;
    std::unique_ptr<AppContext> m_context;
    StandInMainWindow* m_host = nullptr;
    std::unique_ptr<CLumoraView> m_view;
    test::MixerState m_mixerState;
};

TEST_F(StatusViewTest, BluetoothPressSwitchesTheRegistersAndOnePollShowsBothIcons)
{
    Start();
    ASSERT_EQ(IconPixel(TITLE_WIFI), Colour(L"wifienable.png"));
    ASSERT_EQ(IconPixel(TITLE_BLUETOOTH), Colour(L"bluetoothenable.png"));
    EXPECT_EQ(IconPixel(TITLE_3G), Colour(L"3genable.png"));
    EXPECT_EQ(IconPixel(TITLE_VOLUME), Colour(L"volenable.png"));

    // Keep the timers from racing the steps below; one poll is run by hand.
    KillTimer(m_view->GetSafeHwnd(), TIMER_STATUS);
    EXPECT_FALSE(m_view->OnTitleBarPress(Centre(TITLE_BLUETOOTH)));
    EXPECT_EQ(ReadText(m_regs), "FC27=0090\nFC29=0000\nFC2D=0000\nFC2F=0040\n");
    EXPECT_EQ(IconPixel(TITLE_BLUETOOTH), Colour(L"bluetoothdisnable.png"));
    EXPECT_EQ(IconPixel(TITLE_WIFI), Colour(L"wifienable.png")) << "the Wi-Fi icon waits for the poll";

    Tick(TIMER_STATUS);
    EXPECT_EQ(IconPixel(TITLE_WIFI), Colour(L"wifidisnable.png"));
    EXPECT_EQ(IconPixel(TITLE_BLUETOOTH), Colour(L"bluetoothdisnable.png"));
}

TEST_F(StatusViewTest, RegistersSetFromOutsideShowOnTheRunningTimer)
{
    Start();
    std::ofstream(std::filesystem::path(m_regs)) << "FC27=0010\nFC29=0000\nFC2D=0000\nFC2F=00C0\n";
    EXPECT_TRUE(Shows(TITLE_3G, L"3gdisnable.png"));
    EXPECT_TRUE(Shows(TITLE_WIFI, L"wifidisnable.png"));
    EXPECT_TRUE(Shows(TITLE_BLUETOOTH, L"bluetoothdisnable.png"));
}

TEST_F(StatusViewTest, MuteSetThroughTheRealMixerShowsOnTheVolumeIcon)
{
    Start();
    ASSERT_EQ(IconPixel(TITLE_VOLUME), Colour(L"volenable.png"));
    CVolumeOutMaster volume;
    volume.SwitchOff();
    EXPECT_TRUE(Shows(TITLE_VOLUME, L"voldisnable.png"));
    volume.SwitchOn();
    EXPECT_TRUE(Shows(TITLE_VOLUME, L"volenable.png"));
}

TEST_F(StatusViewTest, MutedAtStartTheVolumeIconStartsDisabled)
{
    CVolumeOutMaster().SwitchOff();
    // From the first paint on, though the mixer is read on a thread of its own.
    Start(nullptr, false);
    EXPECT_EQ(IconPixel(TITLE_VOLUME), Colour(L"voldisnable.png"));
    EXPECT_EQ(m_view->GetTitleIcons()[TITLE_VOLUME]->IsEnabled(), 0);
}

TEST_F(StatusViewTest, ExitOnPageTwoRecordsThePageThenClosesTheMainWindow)
{
    StandInMainWindow main;
    Start(&main);
    m_view->SetScrollPos(2 * m_view->GetPageWidth());
    Settle();
    EXPECT_TRUE(m_view->OnTitleBarPress(Centre(TITLE_EXIT)));
    EXPECT_EQ(main.closes, 1);
    EXPECT_FALSE(IsWindow(main.GetSafeHwnd()));
    EXPECT_FALSE(IsWindow(m_view->GetSafeHwnd()));
    EXPECT_EQ(IniStore(m_fixture.Path() + L"IconConfig.ini").GetString(L"BACKGROUND", L"BACKGROUND_LOGON"), L"2");
}

TEST_F(StatusViewTest, VolumeAndScreenOpenThePopupAndNothingChangesARegister)
{
    Start();
    const std::string before = ReadText(m_regs);
    EXPECT_FALSE(m_view->OnTitleBarPress(Centre(TITLE_VOLUME)));
    EXPECT_TRUE(m_view->Popup().IsIn());
    EXPECT_EQ(m_view->Popup().Mode(), POPUP_MODE_VOLUME);
    EXPECT_FALSE(m_view->OnTitleBarPress(Centre(TITLE_SCREEN)));
    EXPECT_TRUE(m_view->Popup().IsIn());
    EXPECT_EQ(m_view->Popup().Mode(), POPUP_MODE_BRIGHTNESS);
    // On the gauge: nothing is activated, but the pop-up slides out.
    const Rect gauge = m_view->GetBattery().GetRect();
    EXPECT_FALSE(m_view->OnTitleBarPress(POINT{gauge.left + 1, gauge.top + 1}));
    EXPECT_FALSE(m_view->Popup().IsIn());
    EXPECT_EQ(m_power.suspends, 0);
    EXPECT_FALSE(m_view->OnTitleBarPress(Centre(TITLE_SLEEP)));
    EXPECT_EQ(m_power.suspends, 1);
    EXPECT_EQ(ReadText(m_regs), before);
    EXPECT_EQ(m_host->closes, 0);
}

TEST_F(StatusViewTest, PopupMuteBoxSwitchesTheMixerAndTheVolumeIconFollows)
{
    Start();
    ASSERT_EQ(IconPixel(TITLE_VOLUME), Colour(L"volenable.png"));
    EXPECT_FALSE(m_view->OnTitleBarPress(Centre(TITLE_VOLUME)));
    HWND box = GetDlgItem(m_view->Popup().GetSafeHwnd(), IDC_MUTE);
    ASSERT_TRUE(IsWindowVisible(box));
    // The clock poll reads the mixer: one is run by hand after each click.
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_TRUE(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS));
    Tick(TIMER_CLOCK);
    EXPECT_EQ(IconPixel(TITLE_VOLUME), Colour(L"voldisnable.png"));
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_FALSE(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS));
    Tick(TIMER_CLOCK);
    EXPECT_EQ(IconPixel(TITLE_VOLUME), Colour(L"volenable.png"));
}

TEST_F(StatusViewTest, QuietPollsDoNotPaint)
{
    Start();
    // Both polls once, so the first real tick's work is done.
    Tick(TIMER_STATUS);
    Tick(TIMER_CLOCK);
    Settle();
    HWND view = m_view->GetSafeHwnd();
    ValidateRect(view, nullptr);
    for (int i = 0; i < 5; ++i) {
        Tick(TIMER_STATUS);
        Tick(TIMER_CLOCK);
    }
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(view, &pending, FALSE))
        << "pending repaint " << pending.left << "," << pending.top << "," << pending.right << "," << pending.bottom;
    EXPECT_EQ(ReadText(m_regs), "FC27=0090\nFC29=0008\nFC2D=0002\nFC2F=0000\n");
}

}  // namespace
}  // namespace lumora
