// Test host of Tapwire.dll: loads the library at run time, as a host does,
// and is driven line by line on stdin. Every command answers one line that
// starts with the command's name; WM_COPY notifications are printed as
// "WM_COPY <wParam> <lParam>" the moment they arrive.
#include "hooklib/tapwire_api_win.h"
#include "hooklib/tapwire_win.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

constexpr UINT WM_APP_COMMAND = WM_APP + 1;

struct Exports {
    PFN_installhook installhook;
    PFN_SetHookWnd SetHookWnd;
    PFN_TWAttachHookDLL TWAttachHookDLL;
    PFN_TWEnableZoomWindow TWEnableZoomWindow;
    PFN_TWIsWindowVisible TWIsWindowVisible;
    PFN_TWSetZoomParams TWSetZoomParams;
    PFN_TWShowZoomWindow TWShowZoomWindow;
};

Exports g_tw{};
HMODULE g_dll = nullptr;
HWND g_hwnd = nullptr;
// WM_TIMER messages the zoom window received: its timer runs only while it shows.
int g_zoomTimerTicks = 0;
// A second owner for the zoom window, which the test can destroy under it.
HWND g_spareOwner = nullptr;

void Reply(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    putchar('\n');
    fflush(stdout);
}

template <typename T>
bool Bind(HMODULE dll, const char* name, T& fn)
{
    fn = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    return fn != nullptr;
}

bool Load()
{
    HMODULE dll = LoadLibraryW(L"Tapwire.dll");
    if (!dll)
        return false;
    g_dll = dll;
    return Bind(dll, "installhook", g_tw.installhook) && Bind(dll, "SetHookWnd", g_tw.SetHookWnd) &&
           Bind(dll, "TWAttachHookDLL", g_tw.TWAttachHookDLL) &&
           Bind(dll, "TWEnableZoomWindow", g_tw.TWEnableZoomWindow) &&
           Bind(dll, "TWIsWindowVisible", g_tw.TWIsWindowVisible) &&
           Bind(dll, "TWSetZoomParams", g_tw.TWSetZoomParams) && Bind(dll, "TWShowZoomWindow", g_tw.TWShowZoomWindow);
}

void Dispatch(const MSG& msg)
{
    wchar_t name[32] = L"";
    if (msg.message == WM_TIMER && msg.hwnd && GetClassNameW(msg.hwnd, name, 32) && !wcscmp(name, L"ZoomWindowClass"))
        ++g_zoomTimerTicks;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Command(char* line)
{
    char name[32] = "";
    int a[7] = {};
    const int n = sscanf(line, "%31s %i %i %i %i %i %i %i", name, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6]);
    if (n < 1)
        return;
    if (!strcmp(name, "load")) {
        Reply("load %d", Load() ? 1 : 0);
        return;
    }
    if (!strcmp(name, "setmouse") && n == 4) {
        SystemParametersInfoW(SPI_SETMOUSE, 0, a, 0);
        Reply("setmouse");
    } else if (!strcmp(name, "hang") && n == 2) {
        // A host that stops pumping messages.
        Reply("hang");
        Sleep(static_cast<DWORD>(a[0]));
        Reply("awake");
    } else if (!strcmp(name, "zoomtimer")) {
        // Whether the zoom window's timer ran; it runs no more.
        HWND zoom = FindWindowW(L"ZoomWindowClass", L"ZoomWindow");
        Reply("zoomtimer %d", zoom && KillTimer(zoom, ZOOM_TIMER_ID) ? 1 : 0);
    } else if (!strcmp(name, "timers")) {
        Reply("timers %d", g_zoomTimerTicks);
    } else if (!strcmp(name, "ping")) {
        Reply("ping");
    } else if (!strcmp(name, "quit")) {
        Reply("quit");
        PostQuitMessage(0);
    } else if (!g_tw.installhook) {
        Reply("%s error: not loaded", name);
    } else if (!strcmp(name, "unload")) {
        // A host that lets go of the library and keeps running; it calls no
        // export after this. Answers whether the library is still mapped.
        FreeLibrary(g_dll);
        Reply("unload %d", GetModuleHandleW(L"Tapwire.dll") ? 1 : 0);
    } else if (!strcmp(name, "params") && n == 8) {
        g_tw.TWSetZoomParams(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        Reply("params");
    } else if (!strcmp(name, "attach")) {
        g_tw.TWAttachHookDLL(g_hwnd);
        Reply("attach");
    } else if (!strcmp(name, "attachspare")) {
        if (!g_spareOwner)
            g_spareOwner = CreateWindowExW(0, L"TapwireTestHost", L"spare owner", WS_OVERLAPPED, 0, 0, 100, 100,
                                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        g_tw.TWAttachHookDLL(g_spareOwner);
        Reply("attachspare");
    } else if (!strcmp(name, "killspare")) {
        // The system destroys the owned zoom window with it; the library is not told.
        DestroyWindow(g_spareOwner);
        g_spareOwner = nullptr;
        Reply("killspare");
    } else if (!strcmp(name, "detach")) {
        g_tw.TWAttachHookDLL(nullptr);
        Reply("detach");
    } else if (!strcmp(name, "enable") && n == 2) {
        g_tw.TWEnableZoomWindow(a[0]);
        Reply("enable");
    } else if (!strcmp(name, "install")) {
        Reply("install %d", g_tw.installhook());
    } else if (!strcmp(name, "sethookwnd")) {
        g_tw.SetHookWnd(g_hwnd);
        Reply("sethookwnd");
    } else if (!strcmp(name, "show") && n == 2) {
        g_tw.TWShowZoomWindow(a[0]);
        Reply("show");
    } else if (!strcmp(name, "visible")) {
        Reply("visible %d", g_tw.TWIsWindowVisible() ? 1 : 0);
    } else if (!strcmp(name, "zoomrect")) {
        // The zoom window as the system sees it, whatever the library holds.
        HWND zoom = FindWindowW(L"ZoomWindowClass", L"ZoomWindow");
        RECT r{};
        if (zoom && GetWindowRect(zoom, &r)) {
            Reply("zoomrect %ld %ld %ld %ld %d %lu %d", r.left, r.top, r.right - r.left, r.bottom - r.top,
                  IsWindowVisible(zoom) ? 1 : 0, static_cast<unsigned long>(GetWindowLongW(zoom, GWL_STYLE)),
                  GetWindow(zoom, GW_OWNER) == g_hwnd ? 1 : 0);
        } else {
            Reply("zoomrect none");
        }
    } else {
        Reply("%s error: unknown command", name);
    }
}

LRESULT CALLBACK HostWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPY:
        Reply("WM_COPY %llu %lld", static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
        return 0;
    case WM_APP_COMMAND: {
        char* line = reinterpret_cast<char*>(lParam);
        Command(line);
        free(line);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

DWORD WINAPI ReadCommands(void*)
{
    char line[256];
    while (fgets(line, sizeof line, stdin))
        PostMessageW(g_hwnd, WM_APP_COMMAND, 0, reinterpret_cast<LPARAM>(_strdup(line)));
    PostMessageW(g_hwnd, WM_APP_COMMAND, 0, reinterpret_cast<LPARAM>(_strdup("quit")));
    return 0;
}

}  // namespace

int main()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TapwireTestHost";
    RegisterClassW(&wc);
    // Never shown: it must not take the focus from the program under test.
    g_hwnd = CreateWindowExW(0, wc.lpszClassName, L"Tapwire test host", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                             wc.hInstance, nullptr);
    if (!g_hwnd)
        return 1;
    HANDLE reader = CreateThread(nullptr, 0, ReadCommands, nullptr, 0, nullptr);
    if (!reader)
        return 1;
    CloseHandle(reader);
    Reply("ready");

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        Dispatch(msg);
    return 0;
}
