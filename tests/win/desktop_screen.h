#pragma once
// The desktop view on the test screen: a view made from a DesktopFixture in
// the one screen-sized host window, with a recording shell and a clock of
// the test's, and its pixels read back.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/lumora_view_win.h"
#include "desktop_fixture.h"
#include "home/app_context.h"
#include "stand_ins.h"
#include "win_test_util.h"

namespace lumora::test {

// One top-level window of the screen's size for every test: Wine waits two
// seconds for a screen-sized window to be unmapped, so it is made only once.
inline StandInParent& HostWindow(SIZE size)
{
    static StandInParent host;
    if (!host.GetSafeHwnd()) {
        EXPECT_TRUE(host.Create(RECT{0, 0, size.cx, size.cy}));
        host.ShowWindow(SW_SHOWNOACTIVATE);
    }
    SetWindowPos(host.GetSafeHwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return host;
}
inline HWND Host(SIZE size)
{
    return HostWindow(size).GetSafeHwnd();
}

inline uint32_t Rgb(uint32_t argb)
{
    return argb & 0xFFFFFF;
}

// A view in a top-level window of the first wallpaper's size at (0, 0).
// What it opens is recorded by `Shell()`, or goes to `shell` when given; its
// gestures are timed by `Ticks()`, which moves only when the test moves it.
class ViewOnScreen {
public:
    explicit ViewOnScreen(const DesktopFixture& fixture, IShellLauncher* shell = nullptr, IClock* clock = nullptr)
        : m_context{fixture.GetFolders(),
                    m_ec,
                    shell ? *shell : m_shell,
                    m_pictures,
                    nullptr,
                    clock,
                    nullptr,
                    &m_ticks},
          m_view(std::make_unique<CLumoraView>(m_context))
    {
        const SIZE size = m_view->FirstWallpaperSize();
        EXPECT_TRUE(m_view->Create(Host(size), RECT{0, 0, size.cx, size.cy}));
        m_view->OnInitialUpdate();
        Settle();
    }
    ~ViewOnScreen() { m_view.reset(); }

    CLumoraView& View() { return *m_view; }
    const SharedPictures& Pictures() const { return m_pictures; }
    RecordingShell& Shell() { return m_shell; }
    SetTicks& Ticks() { return m_ticks; }

    // Paints whatever is pending and handles what is queued.
    void Settle() { test::Drain(m_view->GetSafeHwnd()); }

    // The view's pixels, 0x00RRGGBB, row after row, as it composes them.
    std::vector<uint32_t> Capture()
    {
        Settle();
        const RECT rc = m_view->GetClientRect();
        m_width = rc.right;
        m_height = rc.bottom;
        return test::PrintedPixels(m_view->GetSafeHwnd(), m_width, m_height);
    }
    uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) const
    {
        return pixels[static_cast<size_t>(y) * m_width + x];
    }

private:
    MemoryEc m_ec;
    RecordingShell m_shell;
    SharedPictures m_pictures;
    SetTicks m_ticks;
    AppContext m_context;
    std::unique_ptr<CLumoraView> m_view;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace lumora::test
