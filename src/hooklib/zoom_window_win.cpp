// Tapwire.dll: the zoom window. It lives in the host process, on the thread
// that created it; the hook in other processes reaches it only through its
// shared handle (ShowWindow, IsWindowVisible).
#include "framework/gdi_win.h"
#include "hooklib/hook_rules.h"
#include "hooklib/host_rules.h"
#include "hooklib/system_win.h"
#include "hooklib/tapwire_api_win.h"
#include "hooklib/tapwire_win.h"
#include "hooklib/zoom_geometry.h"

#include <cstdlib>

namespace {

constexpr wchar_t ZOOM_CLASS[] = L"ZoomWindowClass";
constexpr wchar_t ZOOM_TITLE[] = L"ZoomWindow";

// Per process: used only where the window was created.
int g_zoomWidth = 0;
int g_zoomHeight = 0;
int g_zoomFactor = 0;
UINT g_zoomPeriod = 0;
BOOL g_zoomShown = FALSE;
BOOL g_zoomClassRegistered = FALSE;
tapwire::CHoldReleaseWatch g_holdWatch;
// This process made the zoom window: it is the host.
BOOL g_zoomHostProcess = FALSE;
// The library stays mapped once it made a window: the class and its timer
// would outlive a host's FreeLibrary.
BOOL g_modulePinned = FALSE;

using SetThreadDpiAwarenessContextFn = HANDLE(WINAPI*)(HANDLE);

// A handle whose window is gone (its owner was destroyed, or the host ended
// without detaching) counts as none, and so does a recycled one that names
// another program's window by now.
bool IsZoomWindow(HWND hwnd)
{
    wchar_t name[32] = L"";
    return hwnd && IsWindow(hwnd) && GetClassNameW(hwnd, name, 32) && lstrcmpW(name, ZOOM_CLASS) == 0;
}

HWND LiveZoomWindow()
{
    HWND zoom = g_zoomWnd;
    return IsZoomWindow(zoom) ? zoom : nullptr;
}

// A host that declares no DPI awareness gets the cursor in logical pixels and
// reads the screen in physical ones on a scaled screen: the window is made and
// updated per-monitor aware (Windows 10 1607 and later; before, no change).
class CPerMonitorDpi {
public:
    CPerMonitorDpi() : m_set(LoadedProc<SetThreadDpiAwarenessContextFn>(L"user32.dll", "SetThreadDpiAwarenessContext"))
    {
        if (m_set)
            m_previous = m_set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    }
    ~CPerMonitorDpi()
    {
        if (m_previous)
            m_set(m_previous);
    }
    CPerMonitorDpi(const CPerMonitorDpi&) = delete;
    CPerMonitorDpi& operator=(const CPerMonitorDpi&) = delete;

private:
    SetThreadDpiAwarenessContextFn m_set;
    HANDLE m_previous = nullptr;
};

tapwire::ZoomTriggerSettings CurrentTrigger()
{
    tapwire::ZoomTriggerSettings zoom;
    zoom.bEnabled = g_zoomEnabled != FALSE;
    zoom.nKey = g_zoomKey;
    zoom.nModifiers = g_zoomModifiers;
    zoom.bToggle = g_zoomToggle != FALSE;
    return zoom;
}

class CAsyncKeys final : public tapwire::IKeyState {
public:
    bool IsKeyDown(uint16_t vk, tapwire::KeySource source) override { return KeyIsDown(vk, source); }
};

// The hook calls this on the input thread of whatever program has the focus;
// a plain ShowWindow there waits for the host's thread, and a hung host would
// hold up that program's keys.
void ShowWithoutWaiting(HWND hwnd, int cmd)
{
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
        ShowWindow(hwnd, cmd);
    else
        ShowWindowAsync(hwnd, cmd);
}

tapwire::ZoomGeometry CurrentGeometry()
{
    tapwire::ZoomGeometry g;
    g.nWidth = g_zoomWidth;
    g.nHeight = g_zoomHeight;
    g.nFactor = g_zoomFactor;
    return g;
}

void SlowMouse()
{
    if (!g_slowMouse || g_mouseSaved)
        return;
    SystemParametersInfoW(SPI_GETMOUSE, 0, g_savedMouse, 0);
    int off[3] = {0, 0, 0};
    SystemParametersInfoW(SPI_SETMOUSE, 0, off, 0);
    g_mouseSaved = TRUE;
}

void RestoreMouse()
{
    if (!g_mouseSaved)
        return;
    SystemParametersInfoW(SPI_SETMOUSE, 0, g_savedMouse, 0);
    g_mouseSaved = FALSE;
}

// The user profile's mouse values; the system's defaults for any it lacks.
tapwire::MouseValues ProfileMouse()
{
    auto read = [](const wchar_t* name, int fallback) {
        wchar_t text[MAX_PATH];
        if (!ReadRegistryString(HKEY_CURRENT_USER, L"Control Panel\\Mouse", name, text))
            return fallback;
        return tapwire::ProfileMouseValue(text, fallback);
    };
    tapwire::MouseValues values = tapwire::MOUSE_DEFAULTS;
    values.nThreshold1 = read(L"MouseThreshold1", values.nThreshold1);
    values.nThreshold2 = read(L"MouseThreshold2", values.nThreshold2);
    values.nSpeed = read(L"MouseSpeed", values.nSpeed);
    return values;
}

// A host killed while its window showed left the mouse slowed, and nothing
// remembers the values from before once every program let go of the library.
void RepairStrandedMouse()
{
    int live[3] = {-1, -1, -1};
    if (!SystemParametersInfoW(SPI_GETMOUSE, 0, live, 0) ||
        !tapwire::MouseLeftSlowed(g_mouseSaved != FALSE, {live[0], live[1], live[2]}))
        return;
    const tapwire::MouseValues profile = ProfileMouse();
    int values[3] = {profile.nThreshold1, profile.nThreshold2, profile.nSpeed};
    SystemParametersInfoW(SPI_SETMOUSE, 0, values, 0);
}

// The zoom window's timer runs only while it shows: a hidden window would
// wake the host up to its period's rate for nothing.
void StartZoomTimer(HWND hwnd)
{
    SetTimer(hwnd, ZOOM_TIMER_ID, g_zoomPeriod, nullptr);
}

// The palette's handle is the host's, kept where the shared section's layout
// puts it: no owner object can live there.
void DeleteScreenPalette()
{
    if (g_zoomPalette) {
        DeleteObject(g_zoomPalette);
        g_zoomPalette = nullptr;
    }
}

void BuildScreenPalette()
{
    DeleteScreenPalette();
    const lumora::COwnedDC display(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    if (!display)
        return;
    const int bits = GetDeviceCaps(display, BITSPIXEL);
    // Palette displays have at most 8 bits per pixel; anything else would not
    // fit a logical palette.
    if ((GetDeviceCaps(display, RASTERCAPS) & RC_PALETTE) && bits > 0 && bits <= 8) {
        const UINT n = 1u << bits;
        auto* palette = static_cast<LOGPALETTE*>(std::malloc(sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY)));
        if (palette) {
            palette->palVersion = 0x300;
            palette->palNumEntries = static_cast<WORD>(n);
            GetSystemPaletteEntries(display, 0, n, palette->palPalEntry);
            g_zoomPalette = CreatePalette(palette);
            std::free(palette);
        }
    }
}

// An inverted frame round the magnified pixel under the pointer: the screen
// copy holds no mouse pointer, and inversion shows on any background.
void MarkCursor(HDC dc, tapwire::ZoomPoint at, int factor)
{
    const int size = factor + 2;
    PatBlt(dc, at.x - 1, at.y - 1, size, 1, DSTINVERT);
    PatBlt(dc, at.x - 1, at.y + factor, size, 1, DSTINVERT);
    PatBlt(dc, at.x - 1, at.y, 1, factor, DSTINVERT);
    PatBlt(dc, at.x + factor, at.y, 1, factor, DSTINVERT);
}

// Moves the window next to the cursor and copies the magnified screen area
// into it. Works on the window whose procedure runs, not on g_zoomWnd: that
// is already 0 while a closed window waits for its WM_CLOSE, and GetDC(0)
// would paint onto the screen.
void UpdateZoomWindow(HWND hwnd)
{
    CPerMonitorDpi dpi;
    const lumora::COwnedDC display(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    if (!display)
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const tapwire::ZoomGeometry g = CurrentGeometry();
    const tapwire::ZoomPlacement p = tapwire::PlaceZoomWindow({cursor.x, cursor.y}, GetDeviceCaps(display, HORZRES),
                                                              GetDeviceCaps(display, VERTRES), g);

    SetWindowPos(hwnd, HWND_TOPMOST, p.window.x, p.window.y, p.nOuterWidth, p.nOuterHeight,
                 SWP_NOACTIVATE | SWP_FRAMECHANGED);

    const lumora::CClientDC window(hwnd);
    if (!window)
        return;
    const lumora::CSelectPalette displayPalette(display, g_zoomPalette);
    const lumora::CSelectPalette windowPalette(window, g_zoomPalette);
    if (g_zoomPalette)
        RealizePalette(display);
    StretchBlt(window, 0, 0, p.nOuterWidth - 2, p.nOuterHeight - 2, display, p.source.x, p.source.y, g.nWidth,
               g.nHeight, SRCCOPY);
    MarkCursor(window, p.cursor, g.nFactor);
}

LRESULT CALLBACK ZoomWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        BuildScreenPalette();
        return 1;
    case WM_DESTROY:
        KillTimer(hwnd, ZOOM_TIMER_ID);
        // A window closed by a detach may go after the next attach made its
        // successor: the shared state is then the successor's.
        if (g_zoomWnd && g_zoomWnd != hwnd)
            return 1;
        // Destroyed with its owner, the window is gone while it may show:
        // the mouse must not stay slowed.
        RestoreMouse();
        g_zoomWnd = nullptr;
        g_zoomShown = FALSE;
        g_zoomHeld = FALSE;
        DeleteScreenPalette();
        return 1;
    case WM_ERASEBKGND:
        return 1;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 1;
    case WM_SHOWWINDOW:
        g_zoomShown = static_cast<BOOL>(wParam);
        g_holdWatch.Reset();
        if (wParam) {
            StartZoomTimer(hwnd);
            UpdateZoomWindow(hwnd);
        } else {
            KillTimer(hwnd, ZOOM_TIMER_ID);
        }
        break;
    case WM_TIMER: {
        if (!g_zoomShown)
            return 1;
        CAsyncKeys keys;
        const bool released = tapwire::HoldTriggerReleased(CurrentTrigger(), g_zoomHeld != FALSE, keys);
        if (g_holdWatch.Tick(released, GetTickCount()))
            TWShowZoomWindow(FALSE);
        else
            UpdateZoomWindow(hwnd);
        return 1;
    }
    case WM_PALETTECHANGED:
        BuildScreenPalette();
        return 1;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void CreateZoomWindow(HWND owner)
{
    if (LiveZoomWindow())
        return;
    if (!g_zoomClassRegistered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ZoomWndProc;
        wc.hInstance = g_moduleInstance;
        wc.lpszClassName = ZOOM_CLASS;
        RegisterClassW(&wc);
        g_zoomClassRegistered = TRUE;
    }
    RepairStrandedMouse();
    {
        CPerMonitorDpi dpi;
        POINT cursor{};
        GetCursorPos(&cursor);
        const tapwire::ZoomGeometry g = CurrentGeometry();
        const tapwire::ZoomPoint at = tapwire::InitialZoomWindowPos({cursor.x, cursor.y}, g);
        g_zoomWnd = CreateWindowExW(
            0, ZOOM_CLASS, ZOOM_TITLE, WS_POPUP | WS_BORDER, at.x, at.y, tapwire::ZoomOuterSize(g.nWidth, g.nFactor),
            tapwire::ZoomOuterSize(g.nHeight, g.nFactor), owner, nullptr, g_moduleInstance, nullptr);
    }
    if (g_zoomWnd) {
        g_zoomHostProcess = TRUE;
        if (!g_modulePinned) {
            HMODULE self = nullptr;
            g_modulePinned = GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                                reinterpret_cast<LPCWSTR>(&ZoomWndProc), &self);
        }
    }
    TWShowZoomWindow(FALSE);
}

// The window is destroyed later, on its own thread. A stale handle is only
// dropped: it may name another program's window by now.
void CloseZoomWindow()
{
    if (HWND zoom = LiveZoomWindow())
        PostMessageW(zoom, WM_CLOSE, 0, 0);
    g_zoomWnd = nullptr;
}

void ShowZoom(BOOL show, bool byHoldTrigger)
{
    HWND zoom = LiveZoomWindow();
    if (show && g_zoomEnabled && zoom) {
        // Keep the focus where it is.
        ShowWithoutWaiting(zoom, SW_SHOWNOACTIVATE);
        SlowMouse();
        g_zoomHeld = byHoldTrigger;
    } else {
        g_zoomHeld = FALSE;
        if (zoom)
            ShowWithoutWaiting(zoom, SW_HIDE);
        RestoreMouse();
    }
}

}  // namespace

bool HasZoomWindow()
{
    return LiveZoomWindow() != nullptr;
}

void DetachZoomHost()
{
    if (!g_zoomHostProcess)
        return;
    // The window goes with this process; the mouse must not stay slowed for
    // every other program until the next logon.
    RestoreMouse();
    HWND zoom = g_zoomWnd;
    DWORD process = 0;
    if (zoom && (!IsWindow(zoom) || (GetWindowThreadProcessId(zoom, &process) && process == GetCurrentProcessId())))
        g_zoomWnd = nullptr;
}

void WINAPI TWSetZoomParams(int width, int height, UINT triggerKey, UINT modifiers, UINT period, int factor,
                            BOOL toggle)
{
    g_zoomWidth = width;
    g_zoomHeight = height;
    g_zoomKey = LOWORD(triggerKey);
    g_zoomModifiers = LOWORD(modifiers);
    g_zoomToggle = toggle;
    if (period != g_zoomPeriod) {
        g_zoomPeriod = period;
        HWND zoom = LiveZoomWindow();
        if (zoom && g_zoomShown) {
            KillTimer(zoom, ZOOM_TIMER_ID);
            StartZoomTimer(zoom);
        }
    }
    g_zoomFactor = factor;
}

void WINAPI TWAttachHookDLL(HWND owner)
{
    if (owner) {
        CreateZoomWindow(owner);
    } else {
        RestoreMouse();
        CloseZoomWindow();
    }
}

void WINAPI TWEnableZoomWindow(BOOL enable)
{
    g_zoomEnabled = enable;
    if (!enable)
        TWShowZoomWindow(FALSE);
}

void ShowZoomByTrigger(bool show, bool hold)
{
    ShowZoom(show ? TRUE : FALSE, hold);
}

void WINAPI TWShowZoomWindow(BOOL show)
{
    ShowZoom(show, false);
}

BOOL WINAPI TWIsWindowVisible()
{
    HWND zoom = LiveZoomWindow();
    return zoom ? IsWindowVisible(zoom) : FALSE;
}
