// Drag-step timing of the shortcut bar (25 icons, a 480 x 570 panel), as
// ratios to one BitBlt of the panel to the window measured in the same run:
//   - one drag step of the real bar: the move message and its paint,
//   - the same composition done the literal way: two colour-keyed
//     TransparentBlt copies (icon layer onto the frame, frame onto the window).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_clock_win.h"
#include "desktop/lumora_view_win.h"
#include "shortcut/shotcut_view_win.h"
#include "shortcut_fixture.h"

namespace lumora {
namespace {

constexpr int W = 480, H = 570, CONTENT = 710;
constexpr int ROUNDS = 200;

class CHost : public CWnd {};

using bench::Median;
using bench::NowMs;

HBITMAP Bitmap(HDC like, int w, int h, COLORREF fill)
{
    HBITMAP bitmap = CreateCompatibleBitmap(like, w, h);
    HDC mem = CreateCompatibleDC(like);
    HGDIOBJ old = SelectObject(mem, bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    const RECT all{0, 0, w, h};
    FillRect(mem, &all, brush);
    // Something that is not the key, as icons would be.
    for (int y = 0; y < h; y += 40) {
        const RECT spot{10, y, 70, y + 20};
        FillRect(mem, &spot, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    DeleteObject(brush);
    SelectObject(mem, old);
    DeleteDC(mem);
    return bitmap;
}

int Run()
{
    test::ShortcutInstall install;
    for (int i = 0; i < 25; ++i)
        install.dock.push_back(test::DockIcon{});
    if (!install.Write()) {
        std::printf("cannot write the fixture\n");
        return 1;
    }
    test::Environment env(install);

    CHost host;
    if (!CWnd::RegisterWindowClass(L"LumoraDockBenchHost") ||
        !host.CreateEx(WS_EX_TOOLWINDOW, L"LumoraDockBenchHost", L"", WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, W, H},
                       nullptr))
        return 1;
    host.ShowWindow(SW_SHOWNOACTIVATE);
    auto bar = std::make_unique<CShotCutView>(env.context);
    if (!bar->Create(host.GetSafeHwnd(), RECT{0, 0, W, H}))
        return 1;
    bar->OnInitialUpdate();
    HWND hwnd = bar->GetSafeHwnd();
    UpdateWindow(hwnd);

    // The real bar: one pixel up and down, each step painted at once.
    SendMessageW(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 300));
    std::vector<double> steps;
    for (int i = 0; i < ROUNDS; ++i) {
        const int y = 300 - (i % 2 == 0 ? 1 : 0);
        const double t0 = NowMs();
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, y));
        UpdateWindow(hwnd);
        steps.push_back(NowMs() - t0);
    }
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 300));

    HDC window = GetDC(hwnd);
    HDC frame = CreateCompatibleDC(window);
    HBITMAP frameBitmap = Bitmap(window, W, H, RGB(90, 90, 90));
    HGDIOBJ oldFrame = SelectObject(frame, frameBitmap);
    HDC layer = CreateCompatibleDC(window);
    HBITMAP layerBitmap = Bitmap(window, W, CONTENT, RGB(204, 204, 204));
    HGDIOBJ oldLayer = SelectObject(layer, layerBitmap);

    std::vector<double> floor, keyed;
    for (int i = 0; i < ROUNDS; ++i) {
        double t0 = NowMs();
        BitBlt(window, 0, 0, W, H, frame, 0, 0, SRCCOPY);
        GdiFlush();
        floor.push_back(NowMs() - t0);

        t0 = NowMs();
        TransparentBlt(frame, 0, 0, W, H, layer, 0, i % 2, W, H, RGB(204, 204, 204));
        TransparentBlt(window, 0, 0, W, H, frame, 0, 0, W, H, RGB(204, 204, 204));
        GdiFlush();
        keyed.push_back(NowMs() - t0);
    }
    SelectObject(layer, oldLayer);
    SelectObject(frame, oldFrame);
    DeleteObject(layerBitmap);
    DeleteObject(frameBitmap);
    DeleteDC(layer);
    DeleteDC(frame);
    ReleaseDC(hwnd, window);

    const double base = Median(floor);
    std::printf("one BitBlt of the %dx%d panel (the floor)       %7.3f ms   1\n", W, H, base);
    std::printf("a drag step of the bar (move and paint)         %7.3f ms   %.1f\n", Median(steps),
                Median(steps) / base);
    std::printf("two keyed TransparentBlt copies (literal form)  %7.3f ms   %.1f\n", Median(keyed),
                Median(keyed) / base);

    bar.reset();
    host.DestroyWindow();
    return 0;
}

}  // namespace
}  // namespace lumora

int wmain()
{
    return lumora::Run();
}
