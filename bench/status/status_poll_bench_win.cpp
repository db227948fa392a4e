// The title bar's two polls on ticks where nothing changed, as the view runs
// them: the status poll reads the power status and two registers through the
// simulated controller library, the clock poll asks the real mixer for the
// speakers' mute state. Reported per poll and as ratios to one screen-sized
// BitBlt (the cheapest paint there is) and to the poll's period. It also
// checks that quiet polls write no file and ask for no repaint.
//
// With an installation folder (a copy of the demo with ecdriver.dll beside
// it), the same ticks also go to a real desktop view as WM_TIMER messages:
// their cost there, whether any of them leaves a part of the window to
// repaint, and what one repaint of the title bar costs for comparison.
//
//   status_poll_bench.exe [ROUNDS [INSTALLATION]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_clock_win.h"
#include "desktop/lumora_view_win.h"
#include "stand_ins.h"
#include "status/ec_driver_win.h"
#include "status/power_win.h"
#include "status/title_bar_win.h"
#include "status/volume_win.h"

using namespace lumora;

namespace {

using bench::NowSeconds;

struct Figure {
    double median = 0, mean = 0;  // seconds
};

// Runs `once` `rounds` times after a warm-up; `once` returns false on a fault.
Figure Measure(int rounds, const std::function<bool()>& once, bool& fault)
{
    for (int i = 0; i < 10; ++i)
        fault |= !once();
    std::vector<double> t;
    t.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        double start = NowSeconds();
        fault |= !once();
        t.push_back(NowSeconds() - start);
    }
    Figure f;
    for (double v : t)
        f.mean += v;
    f.mean /= rounds;
    std::sort(t.begin(), t.end());
    f.median = t[t.size() / 2];
    return f;
}

std::wstring ExeFolder()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L'\\') + 1);
}

std::wstring MakeTempDir()
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    for (unsigned n = GetTickCount() ^ GetCurrentProcessId();; ++n) {
        std::wstring dir = std::wstring(base) + L"lumora-bench-" + std::to_wstring(n) + L"\\";
        if (CreateDirectoryW(dir.c_str(), nullptr))
            return dir;
    }
}

// Last-write times of the files of a folder, to see that nothing was written.
std::vector<std::pair<std::wstring, ULONGLONG>> Snapshot(const std::wstring& dir)
{
    std::vector<std::pair<std::wstring, ULONGLONG>> files;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((dir + L"*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.emplace_back(fd.cFileName,
                               (ULONGLONG(fd.ftLastWriteTime.dwHighDateTime) << 32) | fd.ftLastWriteTime.dwLowDateTime);
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return files;
}

void RemoveDir(const std::wstring& dir)
{
    for (auto& f : Snapshot(dir))
        DeleteFileW((dir + f.first).c_str());
    RemoveDirectoryW(dir.c_str());
}

// One screen-sized copy from a memory DC to a window: the floor of any paint.
Figure MeasureBitBlt(int rounds, int cx, int cy)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LumoraPollBenchScreen";
    RegisterClassW(&wc);
    HWND wnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr,
                               wc.hInstance, nullptr);
    HDC screen = GetDC(wnd);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = SelectObject(mem, bmp);
    bool fault = false;
    Figure f = Measure(
        rounds,
        [&] {
            BOOL ok = BitBlt(screen, 0, 0, cx, cy, mem, 0, 0, SRCCOPY);
            GdiFlush();
            return ok != FALSE;
        },
        fault);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(wnd, screen);
    DestroyWindow(wnd);
    return f;
}

// The simulated controller library in `folder`, its registers beside it.
bool LoadDriver(CEcDriver& driver, const std::wstring& folder)
{
    if (driver.Load((folder + L"ecdriver.dll").c_str()) == CEcDriver::LoadResult::Loaded)
        return true;
    fprintf(stderr, "cannot load ecdriver.dll from %ls\n", folder.c_str());
    return false;
}

void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

// Quiet ticks sent to a desktop view of the installation in `folder`.
int ViewTicks(int rounds, const std::wstring& folder, double blitMedian)
{
    CGdiplusSession gdiplus;
    CEcDriver driver;
    if (!LoadDriver(driver, folder))
        return 1;
    test::RecordingShell shell;
    CSystemPower power;
    SharedPictures pictures;
    AppContext context{Folders{folder, folder + L"1024600\\", folder + L"pic\\", folder + L"desktopshotcutpic\\"},
                       driver, shell, pictures, &power};
    auto view = std::make_unique<CLumoraView>(context);
    const SIZE size = view->FirstWallpaperSize();
    (void)CWnd::RegisterWindowClass(L"LumoraPollBenchHost");
    CWnd host;
    if (!host.CreateEx(WS_EX_TOOLWINDOW, L"LumoraPollBenchHost", L"", WS_POPUP | WS_CLIPCHILDREN,
                       RECT{0, 0, size.cx, size.cy}, nullptr) ||
        !view->Create(host.GetSafeHwnd(), RECT{0, 0, size.cx, size.cy})) {
        fprintf(stderr, "cannot create the view\n");
        return 1;
    }
    host.ShowWindow(SW_SHOWNOACTIVATE);
    view->OnInitialUpdate();
    view->CompleteStartup();
    HWND wnd = view->GetSafeHwnd();
    // Only the ticks sent here run; the neighbouring pages get built first.
    KillTimer(wnd, TIMER_STATUS);
    KillTimer(wnd, TIMER_CLOCK);
    UpdateWindow(wnd);
    Pump(1500);
    SendMessageW(wnd, WM_TIMER, TIMER_STATUS, 0);
    SendMessageW(wnd, WM_TIMER, TIMER_CLOCK, 0);
    UpdateWindow(wnd);
    Pump(100);

    const std::wstring ini = folder + L"IconConfig.ini";
    auto before = Snapshot(folder);
    int invalidated = 0;
    bool fault = false;
    auto tick = [&](UINT_PTR id) {
        ValidateRect(wnd, nullptr);
        SendMessageW(wnd, WM_TIMER, id, 0);
        invalidated += GetUpdateRect(wnd, nullptr, FALSE) ? 1 : 0;
        return true;
    };
    Figure status = Measure(
        rounds, [&] { return tick(TIMER_STATUS); }, fault);
    Figure clock = Measure(
        rounds, [&] { return tick(TIMER_CLOCK); }, fault);
    auto after = Snapshot(folder);
    // What a tick that does change something costs: the title bar drawn again
    // and the window repainted.
    Figure repaint = Measure(
        rounds / 4 + 10,
        [&] {
            view->InvalidateStatus();
            UpdateWindow(wnd);
            return true;
        },
        fault);

    printf("Through a desktop view of the demo installation (WM_TIMER sent to the view)\n");
    printf("  %-52s %9.1f us (%7.1f)\n", "quiet status tick", status.median * 1e6, status.mean * 1e6);
    printf("  %-52s %9.1f us (%7.1f)\n", "quiet clock tick", clock.median * 1e6, clock.mean * 1e6);
    printf("  %-52s %9.1f us (%7.1f)\n", "title bar drawn again and the window repainted", repaint.median * 1e6,
           repaint.mean * 1e6);
    printf("  quiet status tick / repaint     %8.3f\n", status.median / repaint.median);
    printf("  quiet clock tick / repaint      %8.3f\n", clock.median / repaint.median);
    printf("  repaint / BitBlt                %8.2f\n", repaint.median / blitMedian);
    printf("Quiet ticks that left something to repaint: %d of %d\n", invalidated, 2 * (rounds + 10));
    printf("Files written by quiet ticks:              %s\n", before == after ? "none" : "SOME (fault)");

    view.reset();
    host.DestroyWindow();
    driver.Free();
    return invalidated || before != after ? 2 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    int rounds = argc > 1 ? _wtoi(argv[1]) : 300;
    if (rounds < 10)
        rounds = 10;
    std::wstring dir = MakeTempDir();
    CopyFileW((ExeFolder() + L"ecdriver.dll").c_str(), (dir + L"ecdriver.dll").c_str(), FALSE);
    std::ofstream(std::filesystem::path(dir + L"ecdriver.regs")) << "FC27=0090\nFC29=0008\nFC2D=0002\nFC2F=0000\n";
    CEcDriver driver;
    if (!LoadDriver(driver, dir))
        return 1;
    CSystemPower power;
    CMixer mixer;
    test::MemoryEc memoryEc;
    memoryEc.regs = {{EC_3G_CONTROL, 0x90}, {EC_WLAN_CONTROL, 0x08}};
    memoryEc.tracing = false;

    // Pictures do not take part in a poll: an empty folder serves.
    auto battery = CreateBatteryGauge(dir, 1024);
    TitleBarIcons icons = CreateTitleBarIcons(dir, TitleBarEnv{driver, power, nullptr}, battery->GetRect(), false);
    int b3G = 1, bWlan = 1, bBt = 1;
    int bMuted = mixer.IsLineMuted(MIXER_LINE_SPEAKERS) ? 1 : 0;
    int64_t lastClock = static_cast<int64_t>(time(nullptr));
    // The first status poll may pick up the real power status; after it, quiet.
    (void)RunStatusPoll(power, *battery, driver, icons, b3G, bWlan, bBt);

    auto before = Snapshot(dir);
    bool repaintAsked = false, fault = false;
    auto statusOnce = [&](IEcAccess& ec) {
        repaintAsked |= RunStatusPoll(power, *battery, ec, icons, b3G, bWlan, bBt);
        return true;
    };
    Figure status = Measure(
        rounds, [&] { return statusOnce(driver); }, fault);
    Figure statusMem = Measure(
        rounds, [&] { return statusOnce(memoryEc); }, fault);
    int powerPercent = 0, powerAc = 0;
    Figure powerOnly = Measure(
        rounds, [&] { return power.GetPowerStatus(powerPercent, powerAc); }, fault);
    Figure clock = Measure(
        rounds,
        [&] {
            // Thirty seconds after the last repaint: the clock has nothing to show.
            repaintAsked |= RunClockPoll(lastClock + 30, lastClock, mixer, icons, bMuted);
            return true;
        },
        fault);
    auto after = Snapshot(dir);
    Figure blit = MeasureBitBlt(rounds, 1024, 600);

    const bool mixerPresent = mixerGetNumDevs() > 0;
    printf("Quiet title-bar polls, %s under Wine, median of %d (mean in brackets)\n", lumora::bench::Arch(), rounds);
    printf("  %-52s %9.1f us (%7.1f)\n", "status poll, simulated ecdriver.dll (file per read)", status.median * 1e6,
           status.mean * 1e6);
    printf("  %-52s %9.1f us (%7.1f)\n", "status poll, controller in memory", statusMem.median * 1e6,
           statusMem.mean * 1e6);
    printf("  %-52s %9.1f us (%7.1f)\n", "  of which GetSystemPowerStatus", powerOnly.median * 1e6,
           powerOnly.mean * 1e6);
    printf("  %-52s %9.1f us (%7.1f)%s\n", "clock and mute poll, real mixer", clock.median * 1e6, clock.mean * 1e6,
           mixerPresent ? "" : "  [no mixer: start a sound server]");
    printf("  %-52s %9.1f us (%7.1f)\n", "one 1024x600 BitBlt to a window (the floor)", blit.median * 1e6,
           blit.mean * 1e6);
    printf("Ratios (medians)\n");
    printf("  status poll / BitBlt            %8.2f   (in-memory controller: %.3f)\n", status.median / blit.median,
           statusMem.median / blit.median);
    printf("  clock poll / BitBlt             %8.2f\n", clock.median / blit.median);
    printf("  status poll / its 600 ms period %8.2e\n", status.median / 0.6);
    printf("  clock poll / its 1000 ms period %8.2e\n", clock.median / 1.0);
    printf("Quiet polls asked for a repaint: %s\n", repaintAsked ? "YES (fault)" : "no");
    printf("Files written by quiet polls:    %s\n", before == after ? "none" : "SOME (fault)");

    icons.clear();
    battery.reset();
    driver.Free();
    RemoveDir(dir);
    int result = repaintAsked || before != after || fault ? 2 : 0;
    if (argc > 2) {
        std::wstring folder = argv[2];
        if (!folder.empty() && folder.back() != L'\\')
            folder += L'\\';
        result = std::max(result, ViewTicks(rounds, folder, blit.median));
    }
    return result;
}
