// Start-up timing under Wine: each program is launched in turn, RUNS times
// after one warm-up launch each, and timed from CreateProcess until the
// screen pixel (X, Y) turns the mark colour, read from the screen itself.
// The first program is the floor (a window that paints once); the others
// are given as ratios to it.
//
// After the first paint, until the program's memory has stopped changing
// for a second, a WM_NULL is sent to its window again and again: the longest
// round trip is how long its GUI thread left input waiting.
//
//   startup_bench.exe RUNS X Y label=C:\path\prog.exe ...
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock_win.h"

namespace {

using lumora::bench::Median;
using lumora::bench::NowSeconds;

constexpr COLORREF MARK = RGB(255, 0, 255);
constexpr double DEADLINE_S = 60;
constexpr double SETTLED_S = 1.0;

struct Target {
    std::wstring label;
    std::wstring exe;
    std::vector<double> firstPaint, stall, settled, committedMb, workingMb;
};

bool IsMark(COLORREF c)
{
    const auto within = [](int a, int b) { return std::abs(a - b) <= 8; };
    return within(GetRValue(c), GetRValue(MARK)) && within(GetGValue(c), GetGValue(MARK)) &&
           within(GetBValue(c), GetBValue(MARK));
}

struct FindWindowOf {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK TakeVisibleWindow(HWND hwnd, LPARAM lParam)
{
    auto* find = reinterpret_cast<FindWindowOf*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != find->pid || !IsWindowVisible(hwnd))
        return TRUE;
    find->found = hwnd;
    return FALSE;
}

HWND VisibleWindowOf(DWORD pid)
{
    FindWindowOf find{pid, nullptr};
    EnumWindows(TakeVisibleWindow, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

PROCESS_MEMORY_COUNTERS_EX Memory(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS_EX m{};
    m.cb = sizeof(m);
    GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof(m));
    return m;
}

class Screen {
public:
    Screen(int x, int y) : m_dc(GetDC(nullptr)), m_x(x), m_y(y) {}
    ~Screen() { ReleaseDC(nullptr, m_dc); }
    bool ShowsMark() const { return IsMark(GetPixel(m_dc, m_x, m_y)); }

private:
    HDC m_dc;
    int m_x, m_y;
};

// Polls `done` until it holds or the deadline passes.
template <typename F>
bool WaitFor(F done, double seconds = DEADLINE_S)
{
    const double end = NowSeconds() + seconds;
    while (!done()) {
        if (NowSeconds() > end)
            return false;
        // Leaves the second core to the program being timed.
        Sleep(1);
    }
    return true;
}

bool Launch(Target& target, const Screen& screen, bool record)
{
    // The last program's window must be gone from the screen first.
    if (!WaitFor([&] { return !screen.ShowsMark(); })) {
        std::fwprintf(stderr, L"the mark is still on the screen\n");
        return false;
    }
    std::wstring folder = target.exe.substr(0, target.exe.rfind(L'\\') + 1);
    std::wstring cmd = L"\"" + target.exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    const double start = NowSeconds();
    if (!CreateProcessW(target.exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                        &pi)) {
        std::fwprintf(stderr, L"cannot start %ls (%lu)\n", target.exe.c_str(), GetLastError());
        return false;
    }
    const bool painted = WaitFor([&] { return screen.ShowsMark(); });
    const double firstPaint = NowSeconds() - start;

    double stall = 0;
    double lastChange = NowSeconds();
    // Wine tells other processes' working set and committed bytes, not their private usage.
    const auto footprint = [&] {
        const PROCESS_MEMORY_COUNTERS_EX m = Memory(pi.hProcess);
        return m.WorkingSetSize + m.PagefileUsage;
    };
    SIZE_T lastFootprint = footprint();
    HWND window = VisibleWindowOf(pi.dwProcessId);
    const double end = NowSeconds() + DEADLINE_S;
    while (painted && NowSeconds() < end && NowSeconds() - lastChange < SETTLED_S) {
        if (!window)
            window = VisibleWindowOf(pi.dwProcessId);
        if (window) {
            const double sent = NowSeconds();
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
            stall = std::max(stall, NowSeconds() - sent);
        }
        const SIZE_T now = footprint();
        if (now != lastFootprint) {
            lastFootprint = now;
            lastChange = NowSeconds();
        }
        Sleep(1);
    }
    const PROCESS_MEMORY_COUNTERS_EX memory = Memory(pi.hProcess);

    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!painted) {
        std::fwprintf(stderr, L"%ls never painted the mark\n", target.label.c_str());
        return false;
    }
    if (record) {
        target.firstPaint.push_back(firstPaint);
        target.stall.push_back(stall * 1e3);
        target.settled.push_back(lastChange - start);
        target.committedMb.push_back(static_cast<double>(memory.PagefileUsage) / (1 << 20));
        target.workingMb.push_back(static_cast<double>(memory.WorkingSetSize) / (1 << 20));
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 5) {
        std::fwprintf(stderr, L"usage: startup_bench RUNS X Y label=program.exe ...\n");
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    const Screen screen(_wtoi(argv[2]), _wtoi(argv[3]));
    std::vector<Target> targets;
    for (int i = 4; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const size_t eq = arg.find(L'=');
        if (eq == std::wstring::npos)
            return 2;
        targets.push_back(Target{arg.substr(0, eq), arg.substr(eq + 1), {}, {}, {}, {}, {}});
    }

    // One launch each first: the Wine server and the file cache are then warm.
    for (Target& t : targets) {
        if (!Launch(t, screen, false))
            return 1;
    }
    // Rounds rather than blocks, so that a slow spell of the machine hits every program alike.
    for (int r = 0; r < runs; ++r) {
        for (Target& t : targets) {
            if (!Launch(t, screen, true))
                return 1;
        }
    }

    const double floor = Median(targets.front().firstPaint);
    std::wprintf(L"%-8ls %12ls %8ls %14ls %12ls %12ls %12ls\n", L"", L"first paint", L"x floor", L"longest stall",
                 L"settled", L"committed", L"working set");
    for (const Target& t : targets) {
        std::wprintf(L"%-8ls %10.3f s %7.2fx %11.1f ms %10.2f s %9.1f MB %9.1f MB\n", t.label.c_str(),
                     Median(t.firstPaint), Median(t.firstPaint) / floor, Median(t.stall), Median(t.settled),
                     Median(t.committedMb), Median(t.workingMb));
    }
    std::wprintf(
        L"(medians of %d launches; stall: longest WM_NULL round trip after the first paint; settled: "
        L"launch to the last change of its memory)\n",
        runs);
    return 0;
}
