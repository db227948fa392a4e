#pragma once
// The decisions of the bitmap scroll bar: geometry, positions, steps, and the
// press, hover and auto-repeat timing. The Win32 control feeds it decoded
// input and timer ticks and carries out what it asks through IXScrollHost, so
// the whole behaviour runs natively against a recording host.
#include <cstdint>

#include "framework/geometry.h"

namespace lumora {

// The "not set" rectangle: before the first layout, and the thumb at span 0.
constexpr Rect kUnsetRect{-1, -1, -1, -1};

// Scroll codes as the standard scroll messages carry them.
constexpr int XSB_LINELEFT = 0;   // also SB_LINEUP
constexpr int XSB_LINERIGHT = 1;  // also SB_LINEDOWN
constexpr int XSB_THUMBTRACK = 5;

// wParam of a scroll notification: the code in the low word, the position's
// low 16 bits in the high word (0 for the line codes).
constexpr uint32_t ScrollWParam(int code, int pos)
{
    return (static_cast<uint32_t>(code) & 0xFFFFu) | ((static_cast<uint32_t>(pos) & 0xFFFFu) << 16);
}

constexpr int TIMER_REPEAT = 1;       // 50 ms: one step per tick while an arrow is held
constexpr int TIMER_DELAY = 2;        // 200 ms (150 vertical) before the repeat starts
constexpr int TIMER_THUMB_HOVER = 3;  // 50 ms: ends the thumb's hover look
constexpr int TIMER_ARROW_HOVER = 4;  // 80 ms: ends the arrows' hover look
constexpr int REPEAT_PERIOD_MS = 50;
constexpr int DELAY_HORIZONTAL_MS = 200;
constexpr int DELAY_VERTICAL_MS = 150;
constexpr int THUMB_HOVER_MS = 50;
constexpr int ARROW_HOVER_MS = 80;
constexpr int BIG_STEP = 5000;

// Virtual-key codes the bar answers.
constexpr int XVK_END = 0x23;
constexpr int XVK_HOME = 0x24;
constexpr int XVK_LEFT = 0x25;
constexpr int XVK_UP = 0x26;
constexpr int XVK_RIGHT = 0x27;
constexpr int XVK_DOWN = 0x28;

// What the bar asks of its window.
class IXScrollHost {
public:
    virtual ~IXScrollHost() = default;
    // A scroll notification to the notify window (skipped by the host when it is gone).
    virtual void Notify(int code, int pos) = 0;
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    virtual void Invalidate() = 0;
    // Paint at once, without waiting for the next paint message.
    virtual void Repaint() = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual void TakeFocus() = 0;
    virtual void ShowArrowCursor() = 0;
};

class XScrollCore {
public:
    explicit XScrollCore(IXScrollHost& host) : m_host(host) {}

    // After the thumb bitmap loaded: its size sets the arrow length, and the
    // four arrow rectangles are cut from the client rectangle.
    void Layout(int thumbWidth, int thumbHeight, const Rect& client);
    // The window was resized: the arrows stay where they were.
    void Resize(const Rect& client);

    // Positions always run from 0 to the distance between the bounds.
    void SetRange(int minPos, int maxPos);
    // Stores the position as given, beyond the span too; returns the previous one.
    int SetPos(int pos);
    int GetPos() const { return m_nPos; }

    void ClampThumb();
    void PosToThumb();
    void ThumbToPos();
    void StepLeft();
    void StepRight();
    void StepUp();
    void StepDown();

    void ButtonDown(Point pt);
    void MouseMove(Point pt);
    void ButtonUp(Point pt);
    // `cursor` and `window` are the pointer and the control's window rectangle, in client coordinates.
    void Timer(int id, Point cursor, const Rect& window);
    // True when the key was used (it then goes no further).
    bool KeyDown(int vk);

    // Where the painted thumb lies; empty (all -1) at span 0, so nothing hits it.
    void UpdateThumbRect();
    // The channel's start and length along the bar, and the thumb's centre on
    // that axis, where the tinted part of the channel ends (at span 0 too).
    int ChannelStart() const;
    int ChannelLength() const;
    int ThumbCentre() const;

    // Thumb travel in pixels: the bar's length less three thumb lengths.
    int Travel() const;
    int Length() const { return m_bHorizontal ? m_rectClient.Width() : m_rectClient.Height(); }
    int ThumbLength() const { return m_bHorizontal ? m_nThumbWidth : m_nThumbHeight; }
    bool AnyArrowPressed() const { return m_bLeftPressed || m_bRightPressed || m_bUpPressed || m_bDownPressed; }
    bool AnyArrowHover() const { return m_bLeftHover || m_bRightHover || m_bUpHover || m_bDownHover; }

    int m_nThumbLeft = 25;
    int m_nThumbTop = 25;
    int m_nThumbHeight = 12;
    int m_nThumbWidth = 25;
    int m_nPos = 0;
    int m_nMinPos = 0;
    int m_nMaxPos = 0;
    int m_nRange = 0;
    Rect m_rectThumb = kUnsetRect;
    Rect m_rectClient = kUnsetRect;
    Rect m_rectLeftArrow = kUnsetRect;
    Rect m_rectRightArrow = kUnsetRect;
    Rect m_rectUpArrow = kUnsetRect;
    Rect m_rectDownArrow = kUnsetRect;
    bool m_bThumbHover = false;
    bool m_bRightHover = false;
    bool m_bLeftHover = false;
    bool m_bUpHover = false;
    bool m_bDownHover = false;
    bool m_bRightPressed = false;
    bool m_bLeftPressed = false;
    bool m_bUpPressed = false;
    bool m_bDownPressed = false;
    bool m_bThumbPressed = false;
    bool m_bDragging = false;
    bool m_bHorizontal = true;
    bool m_bBigStep = false;

private:
    // The edge the thumb's leading side sits at along the bar.
    int& ThumbEdge() { return m_bHorizontal ? m_nThumbLeft : m_nThumbTop; }
    Rect ThumbStrip() const;
    void SetArrowHoverAt(Point pt);
    void MoveThumbCentreTo(Point pt);

    IXScrollHost& m_host;
};

}  // namespace lumora
