// The bitmap scroll bar's paint as the pop-up shows it (200 x 16, thumb
// colour set): one repaint into the window, one drag step (a mouse move while
// the thumb is held: position, notification, repaint), and for scale one
// BitBlt of the bar's size from a memory DC into the window, the least a
// repaint can cost. Reported as medians and as ratios.
//
//   xscroll_paint_bench.exe [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench_clock_win.h"
#include "status/xscroll_bar_win.h"

using namespace lumora;

namespace {

using bench::NowSeconds;

double Median(int rounds, const std::function<void(int)>& once)
{
    for (int i = 0; i < 20; ++i)
        once(i);
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i) {
        const double start = NowSeconds();
        once(i);
        t.push_back(NowSeconds() - start);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

class Host : public CWnd {
public:
    int notifications = 0;

protected:
    void OnHScroll(UINT, int, HWND) override { notifications++; }
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int rounds = argc > 1 ? std::max(10, _wtoi(argv[1])) : 500;
    Host host;
    if (!CWnd::RegisterWindowClass(L"XScrollBenchHost") ||
        !host.CreateEx(0, L"XScrollBenchHost", L"", WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 200}, nullptr)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    CXScrollBar bar;
    if (!bar.Create(WS_CHILD | WS_VISIBLE, host.GetSafeHwnd(), RECT{10, 10, 210, 26}, 1000)) {
        std::fprintf(stderr, "no scroll bar\n");
        return 1;
    }
    bar.SetRange(0, 65535).SetThumbColor(RGB(255, 150, 45)).SetGreyKey(true);
    bar.SetPos(30000);

    HDC windowDc = GetDC(bar.GetSafeHwnd());
    HDC memDc = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, 200, 16);
    HGDIOBJ old = SelectObject(memDc, bitmap);

    const double blit = Median(rounds, [&](int) { BitBlt(windowDc, 0, 0, 200, 16, memDc, 0, 0, SRCCOPY); });
    const double repaint = Median(rounds, [&](int) { bar.Redraw(); });
    const int thumbCentre = bar.Core().m_nThumbLeft + bar.Core().m_nThumbWidth / 2;
    SendMessageW(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumbCentre, 8));
    const double drag = Median(
        rounds, [&](int i) { SendMessageW(bar.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40 + i % 120, 8)); });
    SendMessageW(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(100, 8));

    SelectObject(memDc, old);
    DeleteObject(bitmap);
    DeleteDC(memDc);
    ReleaseDC(bar.GetSafeHwnd(), windowDc);

    std::printf("one BitBlt of the bar's size   %8.1f us   x 1\n", blit * 1e6);
    std::printf("repaint                        %8.1f us   x %.0f\n", repaint * 1e6, repaint / blit);
    std::printf("drag step (move + repaint)     %8.1f us   x %.0f   %.1f%% of a 16.7 ms frame\n", drag * 1e6,
                drag / blit, drag / (1.0 / 60) * 100);
    std::printf("drag notifications: %d\n", host.notifications);
    return host.notifications > 0 ? 0 : 1;
}
