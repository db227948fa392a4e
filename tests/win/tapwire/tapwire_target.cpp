// The program that has the focus while keys are injected: a popup window that
// paints a fixed pattern (something for the zoom window to magnify) and
// prints every key message it receives as "<message> <vk> <scan> <up>
// <shell32>", the last field 1 once shell32.dll is loaded in this process.
//
//   tapwire_target.exe [x y width height]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT_PTR TIMER_FOREGROUND = 1;

// Blocks of 8 x 8 pixels in colours that differ from their neighbours.
COLORREF PatternColour(int bx, int by)
{
    const unsigned h = static_cast<unsigned>(bx * 73856093) ^ static_cast<unsigned>(by * 19349663);
    return RGB(h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF);
}

void PrintKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = message == WM_KEYDOWN      ? "WM_KEYDOWN"
                       : message == WM_KEYUP      ? "WM_KEYUP"
                       : message == WM_SYSKEYDOWN ? "WM_SYSKEYDOWN"
                                                  : "WM_SYSKEYUP";
    printf("%s %u %u %u %d\n", name, static_cast<unsigned>(wParam), static_cast<unsigned>((lParam >> 16) & 0xFF),
           static_cast<unsigned>((lParam >> 31) & 1), GetModuleHandleW(L"shell32.dll") ? 1 : 0);
    fflush(stdout);
}

LRESULT CALLBACK TargetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        PrintKey(message, wParam, lParam);
        return 0;
    case WM_TIMER:
        if (GetForegroundWindow() == hwnd) {
            KillTimer(hwnd, TIMER_FOREGROUND);
            printf("ready\n");
            fflush(stdout);
        } else {
            SetForegroundWindow(hwnd);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        for (int y = 0; y < client.bottom; y += 8) {
            for (int x = 0; x < client.right; x += 8) {
                HBRUSH brush = CreateSolidBrush(PatternColour(x / 8, y / 8));
                RECT block{x, y, x + 8, y + 8};
                FillRect(dc, &block, brush);
                DeleteObject(brush);
            }
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int rect[4] = {0, 0, 400, 300};
    for (int i = 0; i < 4 && i + 1 < argc; ++i)
        rect[i] = atoi(argv[i + 1]);

    WNDCLASSW wc{};
    wc.lpfnWndProc = TargetWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"TapwireTestTarget";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Tapwire test target", WS_POPUP, rect[0], rect[1], rect[2],
                                rect[3], nullptr, nullptr, wc.hInstance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    SetForegroundWindow(hwnd);
    SetTimer(hwnd, TIMER_FOREGROUND, 50, nullptr);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
