// The drawer as the main frame creates it: where it hangs and its shape,
// tapping the handle to slide it in and out, dragging it, the hover
// highlight, its pinned top edge, and the keys that never close it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "app/main_frame_win.h"
#include "input_harness.h"
#include "shortcut/shortcut_dlg_win.h"
#include "shortcut/shotcut_view_win.h"
#include "shortcut_fixture.h"
#include "win_test_util.h"

namespace lumora {
namespace {

// The fixture: a 1024 x 600 screen, a 30-pixel title bar, a 30 x 80 handle
// whose top lies at (600 - 80 - 30) / 2 = 245, a 480-pixel bar.
constexpr int HANDLE_TOP = 245;
constexpr int CLOSED = 1024 - 30;
constexpr POINT GRIP{10, HANDLE_TOP + 10};

// One frame for the whole suite: Wine takes two seconds to take a
// screen-sized window down.
class DrawerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_install = new test::ShortcutInstall;
        s_install->dock = {test::DockIcon{}};
        ASSERT_TRUE(s_install->Write());
        s_env = new test::Environment(*s_install);
        s_frame = new CMainFrame(s_env->context, nullptr);
        ASSERT_TRUE(s_frame->Create());
        s_frame->GetView()->OnInitialUpdate();
        s_frame->GetView()->CompleteStartup();
        s_frame->ShowWindow(SW_SHOW);
        UpdateWindow(s_frame->GetSafeHwnd());
    }
    static void TearDownTestSuite()
    {
        delete s_frame;
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        delete s_env;
        delete s_install;
    }
    void SetUp() override
    {
        ASSERT_NE(s_frame, nullptr);
        // Every test starts from the closed drawer.
        if (Drawer().GetSlide().IsOpen())
            Tap();
        ASSERT_TRUE(test::PumpUntil([&] { return Left() == CLOSED; }));
    }

    static CShortCutDlg& Drawer() { return *s_frame->GetDrawer(); }
    static HWND Hwnd() { return Drawer().GetSafeHwnd(); }
    static RECT Window()
    {
        RECT rc{};
        GetWindowRect(Hwnd(), &rc);
        return rc;
    }
    static int Left() { return Window().left; }
    static test::InputHarness Input() { return test::InputHarness(Hwnd()); }
    static void Tap() { Input().Tap(GRIP); }

    static inline test::ShortcutInstall* s_install = nullptr;
    static inline test::Environment* s_env = nullptr;
    static inline CMainFrame* s_frame = nullptr;
};

TEST_F(DrawerTest, HangsBelowTheTitleBarWithOnlyItsHandleShowing)
{
    const RECT rc = Window();
    EXPECT_EQ(Rect({rc.left, rc.top, rc.right, rc.bottom}), (Rect{CLOSED, 30, 2018, 600}));
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
    EXPECT_EQ(GetWindow(Hwnd(), GW_OWNER), s_frame->GetSafeHwnd());

    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(Hwnd(), shape), ERROR);
    const struct {
        int x, y;
        bool inside;
    } points[] = {
        {5, HANDLE_TOP + 5, true},
        {5, HANDLE_TOP - 1, false},
        {5, HANDLE_TOP + 80, false},
        {40, 5, true},
        {509, 560, true},
        {510, 5, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(PtInRegion(shape, p.x, p.y) != FALSE, p.inside) << p.x << "," << p.y;
    DeleteObject(shape);

    HWND dock = GetDlgItem(Hwnd(), DOCK_VIEW_ID);
    ASSERT_EQ(dock, Drawer().GetDock()->GetSafeHwnd());
    RECT dockRect{};
    GetWindowRect(dock, &dockRect);
    EXPECT_EQ(
        Rect({dockRect.left - rc.left, dockRect.top - rc.top, dockRect.right - rc.left, dockRect.bottom - rc.top}),
        (Rect{30, 0, 1024, 570}));
}

TEST_F(DrawerTest, ATapOnTheHandleSlidesItInAndAnotherOut)
{
    Tap();
    EXPECT_TRUE(Drawer().GetSlide().IsOpen());
    // In by 80 pixels a tick: not there at once.
    EXPECT_EQ(Left(), CLOSED);
    ASSERT_TRUE(test::PumpUntil([] { return Left() == 0; }));
    EXPECT_EQ(Window().right, 1024);
    // Open: the drawer is active and the bar has the keys.
    EXPECT_EQ(GetActiveWindow(), Hwnd());
    EXPECT_EQ(GetFocus(), Drawer().GetDock()->GetSafeHwnd());
    const test::Screenshot bar = test::CaptureClient(Drawer().GetDock()->GetSafeHwnd());
    EXPECT_EQ(bar.At(2, 300), 0x5A5A5Au);

    Tap();
    EXPECT_FALSE(Drawer().GetSlide().IsOpen());
    ASSERT_TRUE(test::PumpUntil([] { return Left() == CLOSED; }));
    EXPECT_EQ(GetActiveWindow(), s_frame->GetSafeHwnd());
}

TEST_F(DrawerTest, DraggingTheHandleKeepsItBetweenZeroAndWidthLessFifty)
{
    Input().Press(GRIP);
    EXPECT_EQ(GetCapture(), Hwnd());
    Input().Move({-2000, HANDLE_TOP + 10});
    EXPECT_EQ(Left(), 0);
    Input().Move({3000, HANDLE_TOP + 10});
    EXPECT_EQ(Left(), 1024 - 50);
    Input().Move({-90, HANDLE_TOP + 10});
    EXPECT_EQ(Left(), 874);
    // Released off the grip: it stays where it was dropped.
    Input().Release({120, HANDLE_TOP + 10});
    EXPECT_NE(GetCapture(), Hwnd());
    EXPECT_FALSE(KillTimer(Hwnd(), TIMER_SLIDE)) << "no slide starts";
    EXPECT_EQ(Left(), 874);
    EXPECT_FALSE(Drawer().GetSlide().IsOpen());
    // The next tap toggles from the last target: it opens.
    Tap();
    ASSERT_TRUE(test::PumpUntil([] { return Left() == 0; }));
}

TEST_F(DrawerTest, HoverHoldsThePointerUntilItLeavesTheHandle)
{
    Input().Hover({10, HANDLE_TOP + 10});
    EXPECT_TRUE(Drawer().GetSlide().IsHover());
    EXPECT_EQ(GetCapture(), Hwnd());
    Input().Hover({20, HANDLE_TOP + 20});
    EXPECT_TRUE(Drawer().GetSlide().IsHover());
    Input().Hover({40, HANDLE_TOP + 20});
    EXPECT_FALSE(Drawer().GetSlide().IsHover());
    EXPECT_NE(GetCapture(), Hwnd());
}

TEST_F(DrawerTest, ItsTopEdgeIsPinnedAndNoKeyEndsIt)
{
    SetWindowPos(Hwnd(), nullptr, 500, 100, 1024, 570, SWP_NOACTIVATE);
    EXPECT_EQ(Window().top, 30);
    EXPECT_EQ(Window().left, 500);
    SetWindowPos(Hwnd(), nullptr, CLOSED, 30, 1024, 570, SWP_NOACTIVATE);

    for (HWND target : {Hwnd(), Drawer().GetDock()->GetSafeHwnd()}) {
        for (UINT key : {VK_ESCAPE, VK_RETURN})
            EXPECT_TRUE(Input().Key(key, target)) << key;
    }
    // Enter reaching the dialog manager as a command does not close it either.
    SendMessageW(Hwnd(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
}

// Whether `w` lies above `frame` in the top-level Z order.
bool Above(HWND w, HWND frame)
{
    for (HWND up = GetWindow(frame, GW_HWNDPREV); up; up = GetWindow(up, GW_HWNDPREV))
        if (up == w)
            return true;
    return false;
}

TEST_F(DrawerTest, StaysAboveItsFrameWhateverRaisedTheFrame)
{
    HWND frame = s_frame->GetSafeHwnd();
    const POINT handle{CLOSED + 15, 30 + HANDLE_TOP + 40};
    auto onTop = [&] { return Above(Hwnd(), frame) && WindowFromPoint(handle) == Hwnd(); };
    EXPECT_TRUE(onTop()) << "the frame was shown after its drawer";

    SetActiveWindow(Hwnd());
    SetActiveWindow(frame);
    EXPECT_TRUE(onTop()) << "activated";
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(onTop()) << "raised";
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    EXPECT_TRUE(onTop()) << "raised past its own pinning";
    ShowWindow(frame, SW_HIDE);
    ShowWindow(frame, SW_SHOW);
    EXPECT_TRUE(onTop()) << "shown again";

    // Others still cannot move the drawer in the Z order.
    const HWND below = GetWindow(Hwnd(), GW_HWNDNEXT);
    SetWindowPos(Hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(Hwnd(), GW_HWNDNEXT), below);
    EXPECT_TRUE(onTop());
}

TEST_F(DrawerTest, AltF4OrEscOnTheOpenDrawerSlidesItShutAndKeepsTheHandle)
{
    const struct {
        const char* how;
        void (*close)();
    } ways[] = {
        {"Alt+F4", [] { SendMessageW(Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [] { SendMessageW(Hwnd(), WM_CLOSE, 0, 0); }},
        {"Esc on the bar", [] { EXPECT_TRUE(Input().Key(VK_ESCAPE, Drawer().GetDock()->GetSafeHwnd())); }},
    };
    for (const auto& way : ways) {
        Tap();
        ASSERT_TRUE(test::PumpUntil([] { return Left() == 0; })) << way.how;
        way.close();
        // The dialog manager posts the IDCANCEL that a close request becomes.
        ASSERT_TRUE(test::PumpUntil([] { return !Drawer().GetSlide().IsOpen(); })) << way.how;
        ASSERT_TRUE(test::PumpUntil([] { return Left() == CLOSED; })) << way.how;
        EXPECT_TRUE(IsWindowVisible(Hwnd())) << way.how << ": the handle stays";
        EXPECT_EQ(GetActiveWindow(), s_frame->GetSafeHwnd()) << way.how;
    }
    // The handle still opens it.
    Tap();
    ASSERT_TRUE(test::PumpUntil([] { return Left() == 0; }));
}

TEST_F(DrawerTest, LosingTheCaptureMidDragEndsItAsTheReleaseUnderThePointer)
{
    const struct {
        const char* how;
        void (*lose)(test::CaptureThief&);
    } ways[] = {
        {"another window takes the capture", [](test::CaptureThief& thief) { thief.Steal(); }},
        {"the system cancels the mode", [](test::CaptureThief&) { SendMessageW(Hwnd(), WM_CANCELMODE, 0, 0); }},
    };
    for (const auto& way : ways) {
        test::CaptureThief thief;
        Input().Press(GRIP);
        Input().Move({-290, HANDLE_TOP + 10});
        ASSERT_EQ(Left(), CLOSED - 300) << way.how;
        way.lose(thief);
        EXPECT_FALSE(Drawer().GetSlide().IsDragging()) << way.how;
        EXPECT_TRUE(test::CursorIsFree()) << way.how;
        // The pointer was on the grip: it opens, as its release there would.
        EXPECT_TRUE(Drawer().GetSlide().IsOpen()) << way.how;
        ASSERT_TRUE(test::PumpUntil([] { return Left() == 0; })) << way.how;
        Input().Move({300, HANDLE_TOP + 10});
        EXPECT_EQ(Left(), 0) << way.how << ": later moves drag nothing";
        Tap();
        ASSERT_TRUE(test::PumpUntil([] { return Left() == CLOSED; })) << way.how;
    }
}

TEST_F(DrawerTest, APressOnTheBarOfAHandOpenedDrawerTakesTheKeys)
{
    // Dragged open and dropped off the grip: no slide ran to hand the focus over.
    Input().Press(GRIP);
    Input().Move({-2000, HANDLE_TOP + 10});
    Input().Release({120, HANDLE_TOP + 10});
    ASSERT_EQ(Left(), 0);
    SetFocus(s_frame->GetSafeHwnd());
    HWND bar = Drawer().GetDock()->GetSafeHwnd();
    ASSERT_NE(GetFocus(), bar);

    test::InputHarness input(bar);
    input.Tap({5, 300});
    EXPECT_EQ(GetFocus(), bar);
    // Esc shuts the hand-opened drawer too.
    EXPECT_TRUE(input.Key(VK_ESCAPE));
    ASSERT_TRUE(test::PumpUntil([] { return Left() == CLOSED; }));
}

}  // namespace
}  // namespace lumora
