// Tapwire.dll: the zoom window. It lives in the host process, on the thread
// that created it; the hook in other processes reaches it only through its
// shared handle (ShowWindow, IsWindowVisible).
#include "hooklib/tapwire_api_win.h"
#include "hooklib/tapwire_win.h"
#include "hooklib/zoom_geometry.h"

#include <cstdlib>

namespace {

constexpr UINT_PTR ZOOM_TIMER_ID = 132;
constexpr wchar_t ZOOM_CLASS[] = L"ZoomWindowClass";
constexpr wchar_t ZOOM_TITLE[] = L"ZoomWindow";

// Per process: used only where the window was created.
int g_zoomWidth = 0;
int g_zoomHeight = 0;
int g_zoomFactor = 0;
UINT g_zoomPeriod = 0;
BOOL g_zoomShown = FALSE;
BOOL g_zoomClassRegistered = FALSE;
// This process made the zoom window: it is the host.
BOOL g_zoomHostProcess = FALSE;

// A handle whose window is gone (its owner was destroyed, or the host ended
// without detaching) counts as none.
HWND LiveZoomWindow()
{
    return g_zoomWnd && IsWindow(g_zoomWnd) ? g_zoomWnd : nullptr;
}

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

void BuildScreenPalette()
{
    if (g_zoomPalette) {
        DeleteObject(g_zoomPalette);
        g_zoomPalette = nullptr;
    }
    HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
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
    DeleteDC(display);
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
    HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (!display)
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const tapwire::ZoomGeometry g = CurrentGeometry();
    const tapwire::ZoomPlacement p = tapwire::PlaceZoomWindow({cursor.x, cursor.y}, GetDeviceCaps(display, HORZRES),
                                                              GetDeviceCaps(display, VERTRES), g);

    SetWindowPos(hwnd, HWND_TOPMOST, p.window.x, p.window.y, p.nOuterWidth, p.nOuterHeight,
                 SWP_NOACTIVATE | SWP_FRAMECHANGED);

    HDC window = GetDC(hwnd);
    if (window) {
        HPALETTE oldDisplayPalette = nullptr;
        HPALETTE oldWindowPalette = nullptr;
        if (g_zoomPalette) {
            oldDisplayPalette = SelectPalette(display, g_zoomPalette, FALSE);
            oldWindowPalette = SelectPalette(window, g_zoomPalette, FALSE);
            RealizePalette(display);
        }
        StretchBlt(window, 0, 0, p.nOuterWidth - 2, p.nOuterHeight - 2, display, p.source.x, p.source.y, g.nWidth,
                   g.nHeight, SRCCOPY);
        MarkCursor(window, p.cursor, g.nFactor);
        if (g_zoomPalette) {
            SelectPalette(display, oldDisplayPalette, FALSE);
            SelectPalette(window, oldWindowPalette, FALSE);
        }
        ReleaseDC(hwnd, window);
    }
    DeleteDC(display);
}

LRESULT CALLBACK ZoomWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetTimer(hwnd, ZOOM_TIMER_ID, g_zoomPeriod, nullptr);
        BuildScreenPalette();
        return 1;
    case WM_DESTROY:
        KillTimer(hwnd, ZOOM_TIMER_ID);
        if (g_zoomPalette) {
            DeleteObject(g_zoomPalette);
            g_zoomPalette = nullptr;
        }
        return 1;
    case WM_ERASEBKGND:
        return 1;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 1;
    case WM_SHOWWINDOW:
        g_zoomShown = static_cast<BOOL>(wParam);
        if (wParam)
            UpdateZoomWindow(hwnd);
        break;
    case WM_TIMER:
        if (g_zoomShown)
            UpdateZoomWindow(hwnd);
        return 1;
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
    POINT cursor{};
    GetCursorPos(&cursor);
    const tapwire::ZoomGeometry g = CurrentGeometry();
    const tapwire::ZoomPoint at = tapwire::InitialZoomWindowPos({cursor.x, cursor.y}, g);
    g_zoomWnd = CreateWindowExW(
        0, ZOOM_CLASS, ZOOM_TITLE, WS_POPUP | WS_BORDER, at.x, at.y, tapwire::ZoomOuterSize(g.nWidth, g.nFactor),
        tapwire::ZoomOuterSize(g.nHeight, g.nFactor), owner, nullptr, g_moduleInstance, nullptr);
    if (g_zoomWnd)
        g_zoomHostProcess = TRUE;
    TWShowZoomWindow(FALSE);
}

// The window is destroyed later, on its own thread.
void CloseZoomWindow()
{
    if (!g_zoomWnd)
        return;
    PostMessageW(g_zoomWnd, WM_CLOSE, 0, 0);
    g_zoomWnd = nullptr;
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
        if (g_zoomWnd) {
            KillTimer(g_zoomWnd, ZOOM_TIMER_ID);
            SetTimer(g_zoomWnd, ZOOM_TIMER_ID, period, nullptr);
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

void WINAPI TWShowZoomWindow(BOOL show)
{
    HWND zoom = LiveZoomWindow();
    if (show && g_zoomEnabled && zoom) {
        // Keep the focus where it is.
        ShowWithoutWaiting(zoom, SW_SHOWNOACTIVATE);
        SlowMouse();
    } else {
        if (zoom)
            ShowWithoutWaiting(zoom, SW_HIDE);
        RestoreMouse();
    }
}

BOOL WINAPI TWIsWindowVisible()
{
    return IsWindowVisible(g_zoomWnd);
}
