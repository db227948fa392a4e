// Cost of one key event under Wine with and without the hook, as the program
// that has the focus pays it: key events are injected with SendInput into
// this program's own window and timed until its window procedure has
// received them all.
//
// The host runs in a child process (this program with the argument "host"),
// as it would in use: the hook and the zoom window belong to another process.
//
//   tapwire_event_bench.exe [events per round, default 2000]
#include "hooklib/tapwire_api_win.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr wchar_t HOST_CLASS[] = L"TapwireBenchHost";
constexpr wchar_t TARGET_CLASS[] = L"TapwireBenchTarget";
constexpr UINT WM_APP_ZOOM_MODE = WM_APP + 1;  // wParam: 0 off, 1 hold, 2 toggle
constexpr UINT VK_TRIGGER = VK_F9;
constexpr int BATCH = 100;  // inputs per SendInput
constexpr int ROUNDS = 7;

// ---- the host, in the child process ----

PFN_TWSetZoomParams g_setZoomParams;
PFN_TWEnableZoomWindow g_enableZoom;

template <typename T>
T Export(HMODULE dll, const char* name)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

LRESULT CALLBACK HostWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP_ZOOM_MODE) {
        if (wParam == 0) {
            g_enableZoom(FALSE);
        } else {
            g_setZoomParams(60, 40, VK_TRIGGER, 2, 50, 3, wParam == 2);
            g_enableZoom(TRUE);
        }
        return 0;
    }
    if (message == WM_COPY)
        return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int RunHost()
{
    HMODULE dll = LoadLibraryW(L"Tapwire.dll");
    if (!dll)
        return 1;
    g_setZoomParams = Export<PFN_TWSetZoomParams>(dll, "TWSetZoomParams");
    g_enableZoom = Export<PFN_TWEnableZoomWindow>(dll, "TWEnableZoomWindow");
    auto attach = Export<PFN_TWAttachHookDLL>(dll, "TWAttachHookDLL");
    auto install = Export<PFN_installhook>(dll, "installhook");
    auto setHookWnd = Export<PFN_SetHookWnd>(dll, "SetHookWnd");
    if (!g_setZoomParams || !g_enableZoom || !attach || !install || !setHookWnd)
        return 1;

    WNDCLASSW wc{};
    wc.lpfnWndProc = HostWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = HOST_CLASS;
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, HOST_CLASS, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                                nullptr);
    g_setZoomParams(60, 40, VK_TRIGGER, 2, 50, 3, FALSE);
    attach(hwnd);
    install();
    setHookWnd(hwnd);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

// ---- the program with the focus ----

long g_received = 0;

LRESULT CALLBACK TargetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        ++g_received;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

LRESULT CALLBACK EmptyHook(int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct Cost {
    double wall = -1;  // microseconds per event, elapsed
    double cpu = -1;   // microseconds per event of this process's CPU time
};

double CpuMicroseconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto us = [](FILETIME t) { return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10; };
    return us(kernel) + us(user);
}

// Cost of `events` key events of a key that matches nothing ('A' pressed
// and released); wall < 0 when events were lost (the focus went elsewhere).
Cost TimeEvents(int events)
{
    std::vector<INPUT> inputs(BATCH);
    for (int i = 0; i < BATCH; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = 'A';
        inputs[i].ki.wScan = 0x1E;
        inputs[i].ki.dwFlags = (i % 2) ? KEYEVENTF_KEYUP : 0;
    }
    LARGE_INTEGER freq, start, end;
    QueryPerformanceFrequency(&freq);
    const double cpuStart = CpuMicroseconds();
    QueryPerformanceCounter(&start);
    const long expected = g_received + events;
    for (int sent = 0; sent < events; sent += BATCH) {
        SendInput(BATCH, inputs.data(), sizeof(INPUT));
        const long batchEnd = g_received + BATCH;
        const DWORD deadline = GetTickCount() + 10000;
        while (g_received < batchEnd && GetTickCount() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            Pump();
        }
    }
    QueryPerformanceCounter(&end);
    Cost cost;
    if (g_received < expected)
        return cost;
    cost.wall = 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(freq.QuadPart) / events;
    cost.cpu = (CpuMicroseconds() - cpuStart) / events;
    return cost;
}

Cost Median(std::vector<Cost> rounds)
{
    Cost m;
    std::sort(rounds.begin(), rounds.end(), [](const Cost& a, const Cost& b) { return a.wall < b.wall; });
    m.wall = rounds[rounds.size() / 2].wall;
    std::sort(rounds.begin(), rounds.end(), [](const Cost& a, const Cost& b) { return a.cpu < b.cpu; });
    m.cpu = rounds[rounds.size() / 2].cpu;
    return m;
}

// Microseconds per call of what the trigger test may do per event: ask a
// key's state, or hide the zoom window, which lives in the host's process.
struct CallCosts {
    double keyState = 0;
    double hideZoom = 0;
};

template <typename F>
double PerCall(F call)
{
    constexpr int CALLS = 2000;
    LARGE_INTEGER freq, start, end;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < CALLS; ++i)
        call();
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(freq.QuadPart) / CALLS;
}

struct Child {
    PROCESS_INFORMATION pi{};
    HWND hwnd = nullptr;
};

bool StartHost(Child& child)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t cmd[MAX_PATH + 16];
    swprintf(cmd, MAX_PATH + 16, L"\"%ls\" host", self);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &child.pi))
        return false;
    for (int i = 0; i < 200 && !child.hwnd; ++i) {
        Sleep(50);
        child.hwnd = FindWindowW(HOST_CLASS, nullptr);
    }
    return child.hwnd != nullptr;
}

// The hook goes away with the thread that installed it.
void StopHost(Child& child)
{
    TerminateProcess(child.pi.hProcess, 0);
    WaitForSingleObject(child.pi.hProcess, 5000);
    CloseHandle(child.pi.hProcess);
    CloseHandle(child.pi.hThread);
    while (FindWindowW(HOST_CLASS, nullptr))
        Sleep(50);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && !strcmp(argv[1], "host"))
        return RunHost();
    const int events = (argc == 2) ? std::max(BATCH, atoi(argv[1]) / BATCH * BATCH) : 2000;

    WNDCLASSW wc{};
    wc.lpfnWndProc = TargetWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = TARGET_CLASS;
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, TARGET_CLASS, L"Tapwire bench", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
    for (int i = 0; i < 100 && GetForegroundWindow() != hwnd; ++i) {
        SetForegroundWindow(hwnd);
        Sleep(50);
        Pump();
    }
    TimeEvents(BATCH * 4);  // warm-up

    // The modes alternate within each round, so that the load of a shared
    // machine falls on all of them alike.
    enum { NONE, EMPTY, OFF, HOLD, TOGGLE, MODES };
    const char* names[MODES] = {"no hook", "empty hook (CallNextHookEx only)", "Tapwire, zoom trigger off",
                                "Tapwire, zoom trigger armed, hold mode", "Tapwire, zoom trigger armed, toggle mode"};
    std::vector<Cost> costs[MODES];
    std::vector<CallCosts> calls;
    for (int round = 0; round < ROUNDS; ++round) {
        costs[NONE].push_back(TimeEvents(events));
        HHOOK empty = SetWindowsHookExW(WH_KEYBOARD, EmptyHook, nullptr, GetCurrentThreadId());
        costs[EMPTY].push_back(TimeEvents(events));
        UnhookWindowsHookEx(empty);

        Child host;
        if (!StartHost(host))
            return 1;
        SetForegroundWindow(hwnd);
        TimeEvents(BATCH);  // maps the library in
        costs[OFF].push_back(TimeEvents(events));
        SendMessageW(host.hwnd, WM_APP_ZOOM_MODE, 1, 0);
        costs[HOLD].push_back(TimeEvents(events));
        SendMessageW(host.hwnd, WM_APP_ZOOM_MODE, 2, 0);
        costs[TOGGLE].push_back(TimeEvents(events));
        HWND zoom = FindWindowW(L"ZoomWindowClass", nullptr);
        calls.push_back({PerCall([] { GetKeyState(VK_TRIGGER); }), PerCall([zoom] { ShowWindow(zoom, SW_HIDE); })});
        StopHost(host);
    }
    for (const auto& mode : costs) {
        for (const Cost& c : mode) {
            if (c.wall < 0)
                return 1;
        }
    }

    const Cost none = Median(costs[NONE]);
    printf("Key events that match nothing, %d per round, median of %d rounds, microseconds per event:\n", events,
           ROUNDS);
    printf("  %-42s %10s %7s %14s %7s\n", "", "elapsed", "ratio", "CPU (program)", "ratio");
    for (int m = 0; m < MODES; ++m) {
        const Cost c = Median(costs[m]);
        printf("  %-42s %10.1f %7.2f %14.1f %7.2f\n", names[m], c.wall, c.wall / none.wall, c.cpu, c.cpu / none.cpu);
    }
    std::sort(calls.begin(), calls.end(),
              [](const CallCosts& a, const CallCosts& b) { return a.keyState < b.keyState; });
    const double keyState = calls[calls.size() / 2].keyState;
    std::sort(calls.begin(), calls.end(),
              [](const CallCosts& a, const CallCosts& b) { return a.hideZoom < b.hideZoom; });
    const double hideZoom = calls[calls.size() / 2].hideZoom;
    printf(
        "Per call, median (microseconds): GetKeyState %.1f; ShowWindow(SW_HIDE) on the hidden zoom window of the "
        "host %.1f\n",
        keyState, hideZoom);
    return 0;
}
