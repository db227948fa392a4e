// Paint timing of the desktop view with 1, 3 and 9 pages, as ratios to one
// screen-sized BitBlt measured in the same run:
//   - one paint after a scroll step,
//   - a selection change until its paint has finished (24 icons a page),
//   - drawing one icon with GDI+ (what "three icons" means),
//   - memory after start-up.
#include <windows.h>

#include <gdiplus.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_clock_win.h"
#include "desktop/lumora_view_win.h"
#include "desktop_fixture.h"
#include "home/icon_item_win.h"
#include "stand_ins.h"

namespace lumora {
namespace {

using test::DesktopFixture;
using test::FixtureIcon;

class CHost : public CWnd {};

using bench::Median;
using bench::NowMs;

void Pump(DWORD ms)
{
    test::PumpUntil([] { return false; }, ms);
}

// Committed private memory of the process (what it allocated, touched or not).
size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PagefileUsage;
}

constexpr int SAMPLES = 200;

// The floor: one screen-sized BitBlt from a DIB section to the window,
// released (which shows it), the way a paint ends.
class CBlitFloor {
public:
    explicit CBlitFloor(SIZE size) : m_dc(CreateCompatibleDC(nullptr)), m_size(size)
    {
        (void)m_frame.Create(size.cx, size.cy, RGB(30, 60, 90));
        m_old = SelectObject(m_dc, m_frame.Bitmap());
    }
    ~CBlitFloor()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    double Time(HWND hwnd) const
    {
        const double start = NowMs();
        HDC dc = GetDC(hwnd);
        BitBlt(dc, 0, 0, m_size.cx, m_size.cy, m_dc, 0, 0, SRCCOPY);
        ReleaseDC(hwnd, dc);
        GdiFlush();
        return NowMs() - start;
    }

private:
    CPicture m_frame;
    HDC m_dc;
    HGDIOBJ m_old;
    SIZE m_size;
};

// One icon drawn the way the icon layer draws it.
double IconCost(const std::vector<std::unique_ptr<IconItem>>& icons, SIZE size)
{
    CPicture layer;
    if (!layer.Create(size.cx, size.cy, RGB(204, 204, 204)) || icons.empty())
        return 0;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, layer.Bitmap());
    CIconPainter painter;
    std::vector<double> t;
    for (int round = 0; round < 4; ++round) {
        for (const auto& icon : icons) {
            Gdiplus::Graphics graphics(mem);
            graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            const double start = NowMs();
            painter.PaintIcon(*icon, mem, graphics, Point{icon->GetRect().left / size.cx * size.cx, 0});
            GdiFlush();
            t.push_back(NowMs() - start);
        }
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    return Median(t);
}

struct Figures {
    int pages;
    double floor, scroll, scrollRatio, body, bodyRatio, select, icon;
    size_t memory, painter;
};

Figures Measure(int pages)
{
    DesktopFixture f;
    f.pages = pages;
    f.logon = pages / 2;
    f.icons.resize(static_cast<size_t>(pages));
    for (auto& page : f.icons) {
        for (int i = 0; i < 24; ++i)
            page.push_back(FixtureIcon{L"icon.png", L"Icon " + std::to_wstring(i)});
    }
    if (!f.Write())
        std::fprintf(stderr, "could not write the fixture\n");

    test::MemoryEc ec;
    ec.tracing = false;
    test::RecordingShell shell;
    SharedPictures pictures;
    AppContext context{f.GetFolders(), ec, shell, pictures};
    const size_t before = PrivateBytes();
    Figures out{pages, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> floors, scrolls, ratios, bodies, bodyRatios, selects;
    {
        static CHost host;
        auto view = std::make_unique<CLumoraView>(context);
        const SIZE size = view->FirstWallpaperSize();
        if (!host.GetSafeHwnd()) {
            (void)CWnd::RegisterWindowClass(L"LumoraPaintBench");
            (void)host.CreateEx(WS_EX_TOOLWINDOW, L"LumoraPaintBench", L"", WS_POPUP | WS_CLIPCHILDREN,
                                RECT{0, 0, size.cx, size.cy}, nullptr);
            host.ShowWindow(SW_SHOWNOACTIVATE);
        }
        (void)view->Create(host.GetSafeHwnd(), RECT{0, 0, size.cx, size.cy});
        view->OnInitialUpdate();
        UpdateWindow(view->GetSafeHwnd());
        view->CompleteStartup();
        Pump(1500);  // the pages beside the start page are built while idle
        out.memory = PrivateBytes() - before;
        out.painter = view->PaintMemoryBytes();
        HWND hwnd = view->GetSafeHwnd();

        // Samples taken in turns, so that a busy moment of the machine
        // weighs on all of them alike.
        const CBlitFloor floor(size);
        auto& icons = view->GetPages()[view->GetScrollPos() / view->GetPageWidth()];
        for (int i = 0; i < SAMPLES; ++i) {
            const double f = floor.Time(hwnd);
            // Scroll steps of 10 pixels, back and forth.
            const int step = (i / 20) % 2 == 0 ? 10 : -10;
            double begin = NowMs();
            view->SetScrollPos(std::max(0, view->GetScrollPos() + step));
            UpdateWindow(hwnd);
            GdiFlush();
            const double s = NowMs() - begin;
            floors.push_back(f);
            scrolls.push_back(s);
            ratios.push_back(s / f);
            bodies.push_back(view->LastPaintMilliseconds());
            bodyRatios.push_back(view->LastPaintMilliseconds() / f);

            // The selection walks over the icons of the shown page.
            IconItem* from = icons[static_cast<size_t>(i) % icons.size()].get();
            IconItem* to = icons[static_cast<size_t>(i + 1) % icons.size()].get();
            begin = NowMs();
            from->SetSelected(0);
            to->SetSelected(1);
            view->RefreshIcons();
            UpdateWindow(hwnd);
            GdiFlush();
            selects.push_back(NowMs() - begin);
        }
        out.floor = Median(floors);
        out.scroll = Median(scrolls);
        out.scrollRatio = Median(ratios);
        out.body = Median(bodies);
        out.bodyRatio = Median(bodyRatios);
        out.select = Median(selects);
        for (const auto& icon : icons)
            icon->SetSelected(0);
        out.icon = IconCost(icons, size);
    }
    return out;
}

}  // namespace
}  // namespace lumora

int wmain(int argc, wchar_t** argv)
{
    using namespace lumora;
    test::EnsureGdiplus();
    // The page counts to measure, in this order (default 1 3 9); the first is the reference.
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(_wtoi(argv[i]));
    if (counts.empty())
        counts = {1, 3, 9};
    std::vector<Figures> all;
    for (int pages : counts)
        all.push_back(Measure(pages));

    std::printf("%-6s %8s %8s %8s %8s %8s %8s %8s %8s %10s %10s\n", "pages", "BitBlt", "scroll", "x BitBlt", "WM_PAINT",
                "x BitBlt", "select", "x first", "one icon", "memory MB", "painter MB");
    for (const Figures& f : all) {
        std::printf("%-6d %8.3f %8.3f %8.2f %8.3f %8.2f %8.3f %8.2f %8.3f %10.1f %10.1f\n", f.pages, f.floor, f.scroll,
                    f.scrollRatio, f.body, f.bodyRatio, f.select, f.select / all[0].select, f.icon,
                    f.memory / 1048576.0, f.painter / 1048576.0);
    }
    std::printf(
        "ms, medians of %d samples taken in turns; x BitBlt: medians of the paired ratios.\n"
        "BitBlt: one screen-sized BitBlt to the window (GetDC to ReleaseDC). scroll: a 10-pixel scroll\n"
        "step until UpdateWindow returns; WM_PAINT: the view's paint from BeginPaint to EndPaint.\n"
        "select: a selection change until its paint is done. memory: committed bytes added by the view.\n",
        SAMPLES);
    const Figures& last = all.back();
    std::printf("selection change with %d pages: %.2f x %d page(s), %.2f icons' drawing\n", last.pages,
                last.select / all[0].select, all[0].pages, last.select / last.icon);
    return 0;
}
