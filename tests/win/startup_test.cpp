// Start-up of the real windows after the first paint, with a recording fatal
// sink: failures reach it once, whatever runs inside its box, and what start-up
// makes on the way never upsets what the user already does.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame_win.h"
#include "desktop/lumora_view_win.h"
#include "desktop_fixture.h"
#include "desktop_screen.h"
#include "home/folders.h"
#include "home/icon_carry.h"
#include "input_harness.h"
#include "shortcut/shortcut_dlg_win.h"
#include "shortcut/shotcut_view_win.h"
#include "stand_ins.h"
#include "win_test_util.h"

namespace lumora {
namespace {

using test::DesktopFixture;
using test::FixtureIcon;

const std::wstring WALLPAPER_ERROR = L"Load background picture failed,please check the background config!";

// Dispatches messages, as a message box's own loop does, until the view's
// start-up timer has ticked `ticks` times.
void RunStartupTicks(HWND view, int ticks)
{
    int seen = 0;
    const DWORD start = GetTickCount();
    while (seen < ticks && GetTickCount() - start < 10000) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            seen += msg.hwnd == view && msg.message == WM_TIMER && msg.wParam == CLumoraView::TIMER_STARTUP;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    EXPECT_GE(seen, ticks) << "the start-up timer stopped";
}

void WriteText(const std::wstring& path, const std::string& text)
{
    std::ofstream(std::filesystem::path(path), std::ios::binary) << text;
}

// The main frame over a copy of the small installation, as the program makes it.
class StartupFrame : public testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGdiplus();
        m_root = m_dir.Path();
        ASSERT_TRUE(test::CopyTree(test::SourcePath(L"tests/win/fixtures/frame"), m_root.substr(0, m_root.size() - 1)));
    }
    void Start()
    {
        m_context = std::make_unique<AppContext>(AppContext{ResolveFolders(m_dir / L"Lumora.exe", 1024, 600), m_ec,
                                                            m_shell, m_pictures, nullptr, nullptr, &m_fatal});
        m_frame = std::make_unique<CMainFrame>(*m_context, nullptr);
        ASSERT_TRUE(m_frame->Create());
        m_frame->GetView()->OnInitialUpdate();
        m_frame->ShowWindow(SW_SHOW);
        UpdateWindow(m_frame->GetSafeHwnd());
    }
    void TearDown() override
    {
        m_frame.reset();
        // The frame ends the message loop when it goes; this test has none.
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    HWND ViewHwnd() const { return m_frame->GetView()->GetSafeHwnd(); }
    // One start-up step, as its timer gives it.
    void Tick() { test::InputHarness(ViewHwnd()).Tick(CLumoraView::TIMER_STARTUP); }

    test::TempDir m_dir;
    std::wstring m_root;
    test::MemoryEc m_ec;
    test::RecordingShell m_shell;
    test::RecordingFatalSink m_fatal;
    SharedPictures m_pictures;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(StartupFrame, AMissingBarPictureIsReportedOnceWhileItsBoxRuns)
{
    WriteText(m_root + L"ShotCutConfig.ini",
              "[SHOTCUT]\r\nSHOTCUT_ICONTOTALNUMBER=1\r\nSHOTCUT_ICON_IMAGEPATH_0=gone.png\r\n"
              "SHOTCUT_ICON_TEXT_0=Gone\r\nSHOTCUT_ICON_EXEPATH_0=notepad.exe\r\n");
    // The box's own loop: the start-up timer goes on ticking inside it.
    m_fatal.during = [this] { RunStartupTicks(ViewHwnd(), 10); };
    Start();
    ASSERT_TRUE(test::PumpUntil([this] { return !m_fatal.messages.empty() && m_fatal.depth == 0; }));

    EXPECT_EQ(m_fatal.messages, std::vector<std::wstring>{L"Load " + m_root + L"pic\\gone.png failed!"});
    EXPECT_EQ(m_fatal.deepest, 1);
    EXPECT_FALSE(m_frame->GetView()->IsStartupComplete());
}

TEST_F(StartupFrame, TheDrawerOpenedBeforeItsBarHasAWindowKeepsTheFocus)
{
    Start();
    // Step by step by hand, until the bar's object is made; its window comes
    // a step later. The pictures it waits for load on a thread meanwhile.
    KillTimer(ViewHwnd(), CLumoraView::TIMER_STARTUP);
    CShortCutDlg* drawer = nullptr;
    ASSERT_TRUE(test::PumpUntil([&] {
        Tick();
        drawer = m_frame->GetDrawer();
        return drawer && drawer->GetDock();
    }));
    ASSERT_EQ(drawer->GetDock()->GetSafeHwnd(), nullptr) << "the bar's window came with its object";

    const Rect handle = drawer->Geometry().HandleRect();
    test::InputHarness(drawer->GetSafeHwnd()).Tap({handle.left + handle.Width() / 2, handle.top + handle.Height() / 2});
    ASSERT_TRUE(drawer->GetSlide().IsOpen());
    // Fully open, the drawer takes the activation, and would give the bar the keys.
    for (int i = 0; i < 100 && GetActiveWindow() != drawer->GetSafeHwnd(); ++i)
        test::InputHarness(drawer->GetSafeHwnd()).Tick(TIMER_SLIDE);
    ASSERT_EQ(GetActiveWindow(), drawer->GetSafeHwnd());
    EXPECT_NE(GetFocus(), nullptr);

    m_frame->GetView()->CompleteStartup();
    EXPECT_NE(drawer->GetDock()->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_frame->GetView()->IsStartupComplete());
    EXPECT_TRUE(m_fatal.messages.empty());
}

// A desktop view alone on the test screen, with every stand-in of its context.
class StartupDesktop : public testing::Test {
protected:
    void SetUp() override { test::EnsureGdiplus(); }
    void Open(IMuteQuery* mute = nullptr)
    {
        m_context = std::make_unique<AppContext>(
            AppContext{m_fixture.GetFolders(), m_ec, m_shell, m_pictures, nullptr, nullptr, &m_fatal, &m_ticks, mute});
        m_view = std::make_unique<CLumoraView>(*m_context);
        const SIZE size = m_view->FirstWallpaperSize();
        m_created = m_view->Create(test::Host(size), RECT{0, 0, size.cx, size.cy});
        if (m_created)
            m_view->OnInitialUpdate();
    }
    void TearDown() override { m_view.reset(); }
    HWND Hwnd() const { return m_view->GetSafeHwnd(); }
    test::InputHarness Input() { return test::InputHarness(Hwnd(), &m_ticks); }
    uint32_t PixelAt(POINT pt)
    {
        test::Drain(Hwnd());
        const RECT rc = m_view->GetClientRect();
        const std::vector<uint32_t> pixels = test::PrintedPixels(Hwnd(), rc.right, rc.bottom);
        return pixels[static_cast<size_t>(pt.y) * rc.right + pt.x];
    }
    // A page's wallpaper replaced by bytes no codec reads.
    void Corrupt(int page)
    {
        WriteText(m_fixture.GetFolders().resolution + L"wall" + std::to_wstring(page) + L".png",
                  std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'));
    }

    DesktopFixture m_fixture;
    test::MemoryEc m_ec;
    test::RecordingShell m_shell;
    test::RecordingFatalSink m_fatal;
    test::SetTicks m_ticks;
    SharedPictures m_pictures;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<CLumoraView> m_view;
    bool m_created = false;
};

// The slot-0 icon of the home page of three pages, where it shows.
constexpr POINT HOME_ICON{86 + 30, 600 - 3 * 120 + 30};

TEST_F(StartupDesktop, ARightPressInsideTheFailuresBoxReturns)
{
    m_fixture.logon = 1;
    ASSERT_TRUE(m_fixture.Write());
    Corrupt(3);
    // The box is not the view's: its right presses still come.
    m_fatal.during = [this] {
        Input().RightPress(HOME_ICON);
        Input().RightRelease(HOME_ICON);
    };
    Open();
    ASSERT_TRUE(m_created);
    ASSERT_TRUE(test::PumpUntil([this] { return !m_fatal.messages.empty() && m_fatal.depth == 0; }));
    EXPECT_EQ(m_fatal.messages, std::vector<std::wstring>{WALLPAPER_ERROR});
    // And after it, as often as the user likes.
    Input().RightPress(HOME_ICON);
    m_view->CompleteStartup();
    EXPECT_EQ(m_fatal.messages.size(), 1u);
}

TEST_F(StartupDesktop, AStartPagePastTheNamedWallpapersNamesTheMissingOne)
{
    m_fixture.pages = 1;
    ASSERT_TRUE(m_fixture.Write());
    WriteText(m_fixture.Path() + L"IconConfig.ini",
              "[BACKGROUND]\r\nBACKGROUND_NUMBER=100000\r\nBACKGROUND_LOGON=99999\r\nBACKGROUND_1=wall1.png\r\n");
    Open();
    EXPECT_FALSE(m_created);
    EXPECT_EQ(m_fatal.messages, std::vector<std::wstring>{WALLPAPER_ERROR});
}

TEST_F(StartupDesktop, TheIconBeingCarriedStaysWhenStartupEnds)
{
    m_fixture.logon = 1;
    m_fixture.icons = {{}, {FixtureIcon{L"red.png", L"Red", L"red.exe"}}};
    ASSERT_TRUE(m_fixture.Write());
    constexpr uint32_t RED = test::Opaque(255, 0, 0);
    ASSERT_TRUE(test::WritePng(m_fixture.GetFolders().desktopPic + L"red.png", 60, 60, [](int, int) { return RED; }));
    // A last page narrower than the first: the end of start-up paints anew.
    ASSERT_TRUE(test::WritePng(m_fixture.GetFolders().resolution + L"wall3.png", 900, 600,
                               [](int, int) { return test::Opaque(0, 90, 0); }));
    Open();
    ASSERT_TRUE(m_created);
    UpdateWindow(Hwnd());

    // Held still past the lift time of the test's clock.
    test::InputHarness input = Input();
    input.Press(HOME_ICON);
    input.Elapse(LIFT_HOLD_MS + 1);
    input.Tick(TIMER_ICON_CARRY);
    ASSERT_TRUE(m_view->IsCarrying());

    m_view->CompleteStartup();
    EXPECT_TRUE(m_view->IsCarrying());
    EXPECT_EQ(PixelAt(HOME_ICON), test::Rgb(RED));
    input.Release(HOME_ICON);
    EXPECT_TRUE(m_fatal.messages.empty());
}

TEST_F(StartupDesktop, TheFirstPaintDoesNotWaitForTheMixer)
{
    ASSERT_TRUE(m_fixture.Write());
    test::HeldMute mute;
    Open(&mute);
    ASSERT_TRUE(m_created);
    UpdateWindow(Hwnd());
    EXPECT_GT(m_view->LastPaintMilliseconds(), 0.0);
    EXPECT_FALSE(mute.answered) << "the first paint waited for the mixer";
    mute.Release();
    m_view->CompleteStartup();
    EXPECT_TRUE(mute.answered);
    EXPECT_TRUE(m_view->IsStartupComplete());
}

}  // namespace
}  // namespace lumora
