// How fast the desktop follows the finger: the real view on an installation
// (the demo's), each drag step timed from its WM_MOUSEMOVE to the end of the
// paint it causes, and each snap tick with its paint against the 10 ms tick.
// Then an icon carried by touch: each carry step from its WM_MOUSEMOVE to the
// finished frame, and each tick of the others making room.
// One screen-sized BitBlt, the cheapest paint there is, is the yardstick.
//
//   input_bench.exe INSTALLATION_FOLDER [DRAG_STEPS]
#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock_win.h"
#include "desktop/lumora_view_win.h"
#include "desktop/paging.h"
#include "home/app_context.h"
#include "home/icon_carry.h"
#include "stand_ins.h"

using namespace lumora;

namespace {

using bench::NowMs;

struct Figure {
    size_t count = 0;
    double median = 0, p99 = 0, max = 0;  // milliseconds
};

Figure Summarise(std::vector<double> ms)
{
    Figure f;
    if (ms.empty())
        return f;
    std::sort(ms.begin(), ms.end());
    f.count = ms.size();
    f.median = ms[ms.size() / 2];
    f.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    f.max = ms.back();
    return f;
}

class CHost : public CWnd {};

void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    }
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

// A message sent to the view and the paint it asks for, in milliseconds.
double Timed(HWND view, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const double start = NowMs();
    SendMessageW(view, msg, wParam, lParam);
    UpdateWindow(view);
    GdiFlush();
    return NowMs() - start;
}

Figure MeasureBitBlt(HWND window, int cx, int cy, int rounds)
{
    HDC screen = GetDC(window);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = SelectObject(mem, bmp);
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const double start = NowMs();
        BitBlt(screen, 0, 0, cx, cy, mem, 0, 0, SRCCOPY);
        GdiFlush();
        ms.push_back(NowMs() - start);
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(window, screen);
    return Summarise(ms);
}

// The x of an empty spot of the shown page at height y, searched from the
// right edge or from the left, or -1.
int EmptyX(CLumoraView& view, int y, bool fromRight = true)
{
    const int pos = view.GetScrollPos(), w = view.GetPageWidth();
    for (int i = 40; i < w - 40; i += 10) {
        const int x = fromRight ? w - i : i;
        if (!view.HitTestIcon({x + pos, y}))
            return x;
    }
    return -1;
}

// Presses on empty desktop and drags `d` pixels towards the next page, or
// towards the one before on the last page, without releasing. The release
// point, or -1 when there was no empty spot.
int DragAway(CLumoraView& view, int d, int y)
{
    HWND hv = view.GetSafeHwnd();
    const bool onwards = view.GetScrollPos() / view.GetPageWidth() < view.GetPageCount() - 1;
    const int from = EmptyX(view, y, onwards);
    if (from < 0)
        return -1;
    const int to = onwards ? std::max(from - d, 0) : std::min(from + d, view.GetPageWidth() - 1);
    SendMessageW(hv, WM_LBUTTONDOWN, MK_LBUTTON, At(from, y));
    SendMessageW(hv, WM_MOUSEMOVE, MK_LBUTTON, At(to, y));
    UpdateWindow(hv);
    return to;
}

void Print(const char* what, const Figure& f, double floorMs)
{
    printf("  %-46s n=%5zu  median %7.3f ms (x%6.1f)  p99 %7.3f ms (x%6.1f)  max %7.3f ms\n", what, f.count, f.median,
           f.median / floorMs, f.p99, f.p99 / floorMs, f.max);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: input_bench.exe INSTALLATION_FOLDER [DRAG_STEPS]\n");
        return 2;
    }
    std::wstring root = argv[1];
    if (root.back() != L'\\')
        root += L'\\';
    const int steps = std::max(argc > 2 ? _wtoi(argv[2]) : 2000, 100);

    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplusToken = 0;
    Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr);
    {
        test::MemoryEc ec;
        ec.tracing = false;
        test::RecordingShell shell;
        SharedPictures pictures;
        const AppContext context{Folders{root, root + L"1024600\\", root + L"pic\\", root + L"desktopshotcutpic\\"}, ec,
                                 shell, pictures};
        auto view = std::make_unique<CLumoraView>(context);
        const SIZE size = view->FirstWallpaperSize();
        CHost host;
        if (!CWnd::RegisterWindowClass(L"LumoraInputBenchHost") ||
            !host.CreateEx(0, L"LumoraInputBenchHost", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                           RECT{0, 0, size.cx, size.cy}, nullptr) ||
            !view->Create(host.GetSafeHwnd(), RECT{0, 0, size.cx, size.cy})) {
            fprintf(stderr, "cannot create the view\n");
            return 1;
        }
        view->OnInitialUpdate();
        view->CompleteStartup();
        UpdateWindow(view->GetSafeHwnd());
        Pump(1500);  // the first paint and the pages beside it

        HWND hv = view->GetSafeHwnd();
        const int W = view->GetPageWidth();
        const int y = 400;
        const int pressX = EmptyX(*view, y);
        if (pressX < 0) {
            fprintf(stderr, "no empty spot on the start page\n");
            return 1;
        }

        // One long drag sweeping back and forth in 8-pixel steps, across the
        // boundaries on both sides of the start page.
        std::vector<double> drag, dragPaint, tickPaint;
        SendMessageW(hv, WM_LBUTTONDOWN, MK_LBUTTON, At(pressX, y));
        int x = pressX, dir = -1, moved = 0;
        for (int i = 0; i < steps; ++i) {
            x += dir * 8;
            if (x < 20 || x > W - 20) {
                dir = -dir;
                x += 2 * dir * 8;
            }
            const int before = view->GetScrollPos();
            drag.push_back(Timed(hv, WM_MOUSEMOVE, MK_LBUTTON, At(x, y)));
            dragPaint.push_back(view->LastPaintMilliseconds());
            moved += view->GetScrollPos() != before;
        }
        SendMessageW(hv, WM_LBUTTONUP, 0, At(x, y));

        // Snaps of every length: drags of 40 .. 1000 pixels, released and
        // ticked by hand, each tick with its paint.
        std::vector<double> ticks;
        int snaps = 0, longest = 0;
        for (int round = 0; round < 4; ++round) {
            for (int d = 40; d <= 1000; d += 40) {
                const int to = DragAway(*view, d, y);
                if (to < 0)
                    break;
                SendMessageW(hv, WM_LBUTTONUP, 0, At(to, y));
                int n = 0;
                while (!view->IsPageIdle() && n < 100) {
                    ticks.push_back(Timed(hv, WM_TIMER, TIMER_PAGE_SNAP, 0));
                    tickPaint.push_back(view->LastPaintMilliseconds());
                    ++n;
                }
                KillTimer(hv, TIMER_PAGE_SNAP);
                ++snaps;
                longest = std::max(longest, n);
            }
        }

        // One snap on the real 10 ms timer, from release to rest.
        const int to = DragAway(*view, 400, y);
        const double released = NowMs();
        SendMessageW(hv, WM_LBUTTONUP, 0, At(to, y));
        while (!view->IsPageIdle() && NowMs() - released < 5000) {
            MSG msg;
            if (GetMessageW(&msg, nullptr, 0, 0) <= 0)
                break;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const double realSnapMs = NowMs() - released;

        // An icon of the start page lifted by a held press, then carried:
        // small steps that stay over its slot (the picture alone moves), a
        // sweep over every slot of the page (the others make room), and the
        // ticks of their animation. A cancel puts it back: nothing is written.
        view->SetScrollPos(view->GetHomePage() * W, true);
        UpdateWindow(hv);
        std::vector<double> carry, carrySweep, carryTicks;
        const auto& home = view->GetPages()[view->GetHomePage()];
        std::vector<Rect> slots;
        for (const auto& icon : home)
            slots.push_back(icon->GetImageRect());
        // A read-only icon does not lift: the first one that can.
        const auto movable = std::find_if(home.begin(), home.end(),
                                          [](const std::unique_ptr<IconItem>& i) { return !i->IsReadOnly(); });
        if (movable != home.end()) {
            const Rect r = (*movable)->GetImageRect();
            const int cx = r.left - view->GetScrollPos() + 30, cy = r.top + 30;
            // The real cursor at the press, so moves the system makes up from it do not end the hold.
            SetCursorPos(cx, cy);
            SendMessageW(hv, WM_LBUTTONDOWN, MK_LBUTTON, At(cx, cy));
            const double pressed = NowMs();
            while (!view->IsCarrying() && NowMs() - pressed < 3000)
                Pump(5);
            for (int i = 0; view->IsCarrying() && i < steps; ++i)
                carry.push_back(Timed(hv, WM_MOUSEMOVE, MK_LBUTTON, At(cx + (i % 40) - 20, cy + (i % 7) - 3)));
            for (int round = 0; view->IsCarrying() && round < 4; ++round) {
                for (const Rect& slot : slots) {
                    carrySweep.push_back(
                        Timed(hv, WM_MOUSEMOVE, MK_LBUTTON, At(slot.left - view->GetScrollPos() + 30, slot.top + 30)));
                    for (int t = 0; t < MAKE_ROOM_TICKS; ++t)
                        carryTicks.push_back(Timed(hv, WM_TIMER, TIMER_ICON_CARRY, 0));
                }
            }
            ReleaseCapture();
            SendMessageW(hv, WM_LBUTTONUP, 0, At(cx, cy));
        }

        const Figure floor = MeasureBitBlt(hv, size.cx, size.cy, 300);
        const Figure dragF = Summarise(drag);
        const Figure tickF = Summarise(ticks);
        printf("Desktop drag and snap, %s under Wine, %ldx%ld, %d pages (ratios to one screen BitBlt)\n",
               lumora::bench::Arch(), size.cx, size.cy, view->GetPageCount());
        Print("one screen-sized BitBlt (the floor)", floor, floor.median);
        Print("drag step: WM_MOUSEMOVE to finished paint", dragF, floor.median);
        printf("    (%d of %d steps moved the pages; the others were dropped at the range's ends)\n", moved, steps);
        Print("  of which the paint (BeginPaint to EndPaint)", Summarise(dragPaint), floor.median);
        Print("snap tick: WM_TIMER to finished paint", tickF, floor.median);
        Print("  of which the paint", Summarise(tickPaint), floor.median);
        const auto late = std::count_if(ticks.begin(), ticks.end(),
                                        [](double ms) { return ms >= PAGE_SNAP_PERIOD_MS; });
        printf(
            "    %d snaps, at most %d ticks each; median tick %.1f%% of the 10 ms period, p99 %.1f%%; %d of %zu "
            "ticks took 10 ms or more\n",
            snaps, longest, tickF.median / PAGE_SNAP_PERIOD_MS * 100, tickF.p99 / PAGE_SNAP_PERIOD_MS * 100,
            static_cast<int>(late), ticks.size());
        printf("  one snap of 400 px on the real timer, release to rest: %.1f ms\n", realSnapMs);
        Print("carry step: WM_MOUSEMOVE to finished frame", Summarise(carry), floor.median);
        Print("carry step onto another slot (others move)", Summarise(carrySweep), floor.median);
        Print("make-room tick: WM_TIMER to finished frame", Summarise(carryTicks), floor.median);
        view.reset();
        host.DestroyWindow();
    }
    Gdiplus::GdiplusShutdown(gdiplusToken);
    return 0;
}
