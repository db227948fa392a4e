// The main frame on a real window: the shape and place it takes from the
// first wallpaper, and its place in the Z order that nothing changes.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_frame_win.h"
#include "desktop/lumora_view_win.h"
#include "stand_ins.h"
#include "win_test_util.h"

using namespace lumora;

namespace {

// A frame over its own copy of a small installation with one 640x400
// wallpaper, on a screen that is larger.
class MainFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGdiplus();
        std::wstring root = m_dir.Path();
        root.pop_back();
        ASSERT_TRUE(test::CopyTree(test::SourcePath(L"tests/win/fixtures/frame"), root));
        m_context = std::make_unique<AppContext>(
            AppContext{ResolveFolders(m_dir / L"Lumora.exe", 1024, 600), m_ec, m_shell, m_pictures});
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

    test::TempDir m_dir;
    test::MemoryEc m_ec;
    test::RecordingShell m_shell;
    SharedPictures m_pictures;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<CMainFrame> m_frame;
};

std::vector<HWND> TopLevelOrder()
{
    std::vector<HWND> order;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        order.push_back(w);
    return order;
}

// Position of `w` in the top-level Z order, 0 at the top.
size_t Depth(HWND w)
{
    std::vector<HWND> order = TopLevelOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == w)
            return i;
    return order.size();
}

}  // namespace

TEST_F(MainFrameTest, NoCaptionBorderOrMenuAndTheFirstWallpapersSizeAtTheOrigin)
{
    HWND frame = m_frame->GetSafeHwnd();
    const LONG_PTR style = GetWindowLongPtrW(frame, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_EQ(GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(GetMenu(frame), nullptr);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(GetAncestor(frame, GA_PARENT), GetDesktopWindow());

    // The first wallpaper's size, not the screen's.
    const RECT expected{0, 0, 640, 400};
    ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), 640);
    const RECT window = m_frame->GetWindowRect();
    EXPECT_TRUE(EqualRect(&window, &expected));
    EXPECT_TRUE(EqualRect(&m_frame->m_rcScreen, &expected));
    // Without border or caption the client area is the whole window, and the
    // view fills it.
    const RECT client = m_frame->GetClientRect();
    EXPECT_TRUE(EqualRect(&client, &expected));
    const RECT view = m_frame->GetView()->GetWindowRect();
    EXPECT_TRUE(EqualRect(&view, &expected));
}

TEST_F(MainFrameTest, ZOrderChangesDoNotMoveIt)
{
    HWND frame = m_frame->GetSafeHwnd();
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_LT(Depth(other), Depth(frame));

    // Raised: stays below the other window. (Wine raises a window that it
    // activates without asking it, so the moves here do not activate.)
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_LT(Depth(other), Depth(frame));
    SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_LT(Depth(other), Depth(frame));
    EXPECT_EQ(GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    // The other window may go below it; then the frame cannot follow it down.
    SetWindowPos(other, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_GT(Depth(other), Depth(frame));
    SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_GT(Depth(other), Depth(frame));

    // Moves and sizes still pass (the frame never asks for one itself).
    SetWindowPos(frame, HWND_TOP, 5, 6, 300, 200, SWP_NOACTIVATE);
    EXPECT_GT(Depth(other), Depth(frame));
    const RECT moved = m_frame->GetWindowRect();
    EXPECT_EQ(moved.left, 5);
    EXPECT_EQ(moved.right - moved.left, 300);
    DestroyWindow(other);
}

TEST_F(MainFrameTest, FocusGoesOnToTheView)
{
    SetFocus(m_frame->GetSafeHwnd());
    EXPECT_EQ(GetFocus(), m_frame->GetView()->GetSafeHwnd());
}
