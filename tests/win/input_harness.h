#pragma once
// Pointer and key input for the Win32 tests, one way for every suite: the
// messages the system sends a window for a finger or a mouse, at client or
// screen points, keys through the message loop's PreTranslateMessage chain,
// and the millisecond clock a view times its gestures by, moved by the test
// rather than by real time passing.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/window_win.h"
#include "stand_ins.h"

namespace lumora::test {

// A point's lParam, negative coordinates included.
inline LPARAM Pt(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// A point on the screen, where a bare POINT is one of the target's client area.
struct ScreenPoint {
    LONG x;
    LONG y;
};

class InputHarness {
public:
    // `clock`, when given, is the clock of the views the input goes to: Elapse moves it.
    explicit InputHarness(HWND target = nullptr, SetTicks* clock = nullptr) : m_hwnd(target), m_clock(clock) {}

    HWND Target() const { return m_hwnd; }
    void SetTarget(HWND target) { m_hwnd = target; }

    // The left button: a press, a move with it held, its release.
    void Press(POINT pt) { Send(WM_LBUTTONDOWN, MK_LBUTTON, pt); }
    void Move(POINT pt) { Send(WM_MOUSEMOVE, MK_LBUTTON, pt); }
    void Release(POINT pt) { Send(WM_LBUTTONUP, 0, pt); }
    void Tap(POINT pt)
    {
        Press(pt);
        Release(pt);
    }
    // The second press of a double tap, as the system reports it.
    void SecondPress(POINT pt) { Send(WM_LBUTTONDBLCLK, MK_LBUTTON, pt); }
    // Tap, second press and its release, all at `pt`.
    void DoubleTap(POINT pt)
    {
        Tap(pt);
        SecondPress(pt);
        Release(pt);
    }
    // The pointer passing over without a button.
    void Hover(POINT pt) { Send(WM_MOUSEMOVE, 0, pt); }
    void RightPress(POINT pt) { Send(WM_RBUTTONDOWN, MK_RBUTTON, pt); }
    void RightRelease(POINT pt) { Send(WM_RBUTTONUP, 0, pt); }

    // Moves with the button held from `from` (not sent) to `to`, in steps of
    // at most `step` pixels along the longer axis, as a finger goes.
    void MoveAlong(POINT from, POINT to, int step = 20)
    {
        const LONG span = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        const LONG steps = std::max<LONG>(1, (span + step - 1) / std::max(step, 1));
        for (LONG i = 1; i <= steps; ++i)
            Move(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    // Press at `from`, MoveAlong to `to`, release there.
    void Drag(POINT from, POINT to, int step = 20)
    {
        Press(from);
        MoveAlong(from, to, step);
        Release(to);
    }

    // Screen points to client points of the target and back: a press at a
    // screen point is Press(ToClient(at)).
    POINT ToClient(ScreenPoint at) const
    {
        POINT pt{at.x, at.y};
        ScreenToClient(m_hwnd, &pt);
        return pt;
    }
    ScreenPoint ToScreen(POINT pt) const
    {
        ClientToScreen(m_hwnd, &pt);
        return ScreenPoint{pt.x, pt.y};
    }

    // The real cursor to a client point: the moves the system makes up from
    // it, as when the capture changes, then land where the messages say.
    void PlaceCursor(POINT pt)
    {
        const ScreenPoint at = ToScreen(pt);
        SetCursorPos(at.x, at.y);
    }

    // A key press as the message loop hands it on, to `target` (the
    // harness's window when none): true when a PreTranslateMessage kept it;
    // otherwise it is dispatched.
    bool Key(UINT vk, HWND target = nullptr)
    {
        MSG msg{target ? target : m_hwnd, WM_KEYDOWN, vk, 0, GetTickCount(), {}};
        const bool kept = PreTranslateChain(msg);
        if (!kept)
            DispatchMessageW(&msg);
        return kept;
    }

    // The views' clock moves on by `ms`; nothing else happens until their
    // timers tick or the next message reads it.
    void Elapse(uint32_t ms)
    {
        if (m_clock)
            m_clock->now += ms;
    }
    // One tick of the target's timer `id`, given by hand.
    void Tick(UINT_PTR id) { SendMessageW(m_hwnd, WM_TIMER, id, 0); }

private:
    void Send(UINT msg, WPARAM flags, POINT pt) { SendMessageW(m_hwnd, msg, flags, Pt(pt.x, pt.y)); }

    HWND m_hwnd;
    SetTicks* m_clock;
};

// Whether `hwnd` had its timer `id` running; it no longer has. For the
// moments a test shows that no timer was started, so that nothing can come
// of waiting.
inline bool StopTimer(HWND hwnd, UINT_PTR id)
{
    return KillTimer(hwnd, id) != FALSE;
}

}  // namespace lumora::test
