/*
 * Keeps a scroll position and the pixel edge of its thumb in step, and turns presses, moves, keys
 * and timer ticks into changes of either. Steps change the position first, notify, then derive the
 * edge through PosToThumb; drags and channel presses move the edge first and derive the position
 * through ThumbToPos. ButtonDown sets the pressed flags that the repeat ticks in Timer act on, and
 * ButtonUp clears them. Layout has to run before the arrows can be hit, and UpdateThumbRect before
 * the hover tests can find the thumb.
 */
#include "status/xscroll_core.h"

#include <climits>
#include <cmath>

namespace lumora {

namespace {

// Adds 0.5 and truncates toward zero. Values beyond the int range saturate
// instead of being undefined; a NaN counts as the lowest value.
int Rounded(double value)
{
    // Halves go up and negatives lean toward zero: 62.5 gives 63, -2.5 gives -2.
    const double r = value + 0.5;
    // Written as a negated comparison because a NaN fails every comparison and so lands here as
    // well.
    if (!(r > INT_MIN))
        return INT_MIN;
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(r);
}

}  // namespace

// Cuts both pairs of arrows whatever the orientation; the hit tests later pick the pair for the
// bar's axis. The thumb edge is not recomputed here, so it keeps its old value until the next
// PosToThumb.
void XScrollCore::Layout(int thumbWidth, int thumbHeight, const Rect& client)
{
    m_nThumbWidth = thumbWidth;
    m_nThumbHeight = thumbHeight;
    m_rectClient = client;
    const Rect& c = client;
    m_rectLeftArrow = {c.left, c.top, c.left + thumbWidth, c.bottom};
    m_rectRightArrow = {c.right - thumbWidth, c.top, c.right, c.bottom};
    m_rectUpArrow = {c.left, c.top, c.right, c.top + thumbHeight};
    m_rectDownArrow = {c.left, c.bottom - thumbHeight, c.right, c.bottom};
}

void XScrollCore::Resize(const Rect& client)
{
    m_rectClient = client;
    PosToThumb();
}

void XScrollCore::SetRange(int minPos, int maxPos)
{
    m_nMinPos = minPos;
    m_nMaxPos = maxPos;
    // Subtracts in 64 bits, since bounds of opposite sign can lie further apart than an int holds.
    // Bounds of 10 and -5 give a span of 15.
    const int64_t span = static_cast<int64_t>(maxPos > minPos ? maxPos : minPos) - (maxPos > minPos ? minPos : maxPos);
    m_nRange = span > INT_MAX ? INT_MAX : static_cast<int>(span);
}

int XScrollCore::SetPos(int pos)
{
    const int previous = m_nPos;
    // The position stays unclamped while PosToThumb limits the edge: 150 on a span of 100 reads
    // back as 150 with the thumb at its far end. No notification is sent.
    m_nPos = pos;
    PosToThumb();
    return previous;
}

// Two of the three thumb lengths are the arrows and the third is the thumb itself. A length of 200
// with a thumb of 25 leaves 125; a short bar can give zero or less.
int XScrollCore::Travel() const
{
    return Length() - 3 * ThumbLength();
}

void XScrollCore::ClampThumb()
{
    const int t = ThumbLength();
    const int length = Length();
    const int start = m_bHorizontal ? m_rectClient.left : m_rectClient.top;
    int& edge = ThumbEdge();
    // The edge may be INT_MAX here, so the sum is widened before it is compared.
    if (static_cast<int64_t>(edge) + t > length - t)
        edge = length - 2 * t;
    // Checked last so that the near limit wins when the bar is too short to meet both.
    if (edge < start + t)
        edge = start + t;
}

void XScrollCore::PosToThumb()
{
    const int t = ThumbLength();
    const int travel = Travel();
    // A bar with no travel, or a span of 0, keeps the thumb at its first place.
    if (travel <= 0 || m_nRange == 0) {
        // A value below any valid edge, which ClampThumb then raises to the first place after the
        // arrow.
        ThumbEdge() = INT_MIN;
    } else {
        // With span 100, travel 125 and thumb 25, position 50 gives offset 63 and edge 88.
        const int offset = Rounded(m_nPos * (static_cast<double>(travel) / m_nRange));
        ThumbEdge() = offset > INT_MAX - t ? INT_MAX : offset + t;
    }
    ClampThumb();
    m_host.Repaint();
}

// The inverse of PosToThumb: with span 100, travel 125 and thumb 25, edge 88 gives 50.4, hence
// position 50. It neither notifies nor repaints, which is left to the callers.
void XScrollCore::ThumbToPos()
{
    ClampThumb();
    const int travel = Travel();
    int pos = 0;
    if (travel > 0)
        pos = Rounded((ThumbEdge() - ThumbLength()) * (static_cast<double>(m_nRange) / travel));
    if (pos < 0)
        pos = 0;
    if (pos > m_nRange)
        pos = m_nRange;
    m_nPos = pos;
}

void XScrollCore::StepLeft()
{
    if (m_bBigStep)
        m_nPos = m_nPos >= BIG_STEP ? m_nPos - BIG_STEP : 0;
    else if (m_nPos > 0)
        m_nPos--;
    // Sent even when the position was already at its end. The new position is stored beforehand,
    // so GetPos is current during the call, and the thumb is placed afterwards from whatever
    // position then stands.
    m_host.Notify(XSB_LINELEFT, 0);
    PosToThumb();
}

void XScrollCore::StepRight()
{
    // Compares against the span less the step, so the addition cannot pass the end: on a span of
    // 12000, 8000 goes to 12000. A span below 5000 is crossed in one step.
    if (m_bBigStep)
        m_nPos = m_nPos > m_nRange - BIG_STEP ? m_nRange : m_nPos + BIG_STEP;
    else if (m_nPos < m_nRange)
        m_nPos++;
    m_host.Notify(XSB_LINERIGHT, 0);
    PosToThumb();
}

// The vertical steps ignore m_bBigStep and send the same line codes as the horizontal ones.
void XScrollCore::StepUp()
{
    if (m_nPos > 0)
        m_nPos--;
    m_host.Notify(XSB_LINELEFT, 0);
    PosToThumb();
}

void XScrollCore::StepDown()
{
    if (m_nPos < m_nRange)
        m_nPos++;
    m_host.Notify(XSB_LINERIGHT, 0);
    PosToThumb();
}

// Built from the current edge, so it is right as soon as the thumb moves and also at span 0,
// unlike m_rectThumb, which holds what UpdateThumbRect last stored.
Rect XScrollCore::ThumbStrip() const
{
    if (m_bHorizontal)
        return {m_nThumbLeft, 0, m_nThumbLeft + m_nThumbWidth, m_rectClient.Height()};
    return {0, m_nThumbTop, m_rectClient.Width(), m_nThumbTop + m_nThumbHeight};
}

void XScrollCore::MoveThumbCentreTo(Point pt)
{
    if (m_bHorizontal)
        m_nThumbLeft = pt.x - m_nThumbWidth / 2;
    else
        m_nThumbTop = pt.y - m_nThumbHeight / 2;
    // Clamps the edge but does not snap it to the position, so a dragged thumb follows the pointer
    // by pixels even on a small span.
    ThumbToPos();
}

void XScrollCore::ButtonDown(Point pt)
{
    m_host.KillTimer(TIMER_REPEAT);
    m_host.KillTimer(TIMER_DELAY);
    m_host.CaptureMouse();
    m_host.TakeFocus();

    bool& firstPressed = m_bHorizontal ? m_bLeftPressed : m_bUpPressed;
    bool& secondPressed = m_bHorizontal ? m_bRightPressed : m_bDownPressed;
    const Rect& firstArrow = m_bHorizontal ? m_rectLeftArrow : m_rectUpArrow;
    const Rect& secondArrow = m_bHorizontal ? m_rectRightArrow : m_rectDownArrow;
    const int delay = m_bHorizontal ? DELAY_HORIZONTAL_MS : DELAY_VERTICAL_MS;

    firstPressed = false;
    secondPressed = false;
    // Tested before the arrows, so the thumb wins where they overlap on a short bar. Nothing moves
    // until the first MouseMove.
    if (ThumbStrip().Contains(pt)) {
        m_bThumbPressed = true;
    } else if (secondArrow.Contains(pt)) {
        // No step is taken yet: a short click steps on release in ButtonUp, and a held arrow
        // starts stepping once the delay has run out.
        secondPressed = true;
        m_host.SetTimer(TIMER_DELAY, delay);
    } else if (firstArrow.Contains(pt)) {
        firstPressed = true;
        m_host.SetTimer(TIMER_DELAY, delay);
    } else {
        // The channel: the thumb's centre jumps to the press; there is no paging.
        MoveThumbCentreTo(pt);
        m_host.Repaint();
        m_host.Notify(XSB_THUMBTRACK, m_nPos);
    }
    m_host.Invalidate();
}

void XScrollCore::SetArrowHoverAt(Point pt)
{
    m_bLeftHover = m_bRightHover = m_bUpHover = m_bDownHover = false;
    if (m_bHorizontal) {
        if (m_rectLeftArrow.Contains(pt))
            m_bLeftHover = true;
        else if (m_rectRightArrow.Contains(pt))
            m_bRightHover = true;
    } else {
        if (m_rectUpArrow.Contains(pt))
            m_bUpHover = true;
        else if (m_rectDownArrow.Contains(pt))
            m_bDownHover = true;
    }
}

void XScrollCore::MouseMove(Point pt)
{
    const bool wasThumbHover = m_bThumbHover;
    m_bThumbHover = m_rectThumb.Contains(pt);
    if (m_bThumbPressed)
        m_bDragging = true;

    const bool wasArrowHover = AnyArrowHover();
    SetArrowHoverAt(pt);
    // The pointer can leave the window without a further move arriving, so a timer polls for the
    // end of the hover.
    if (AnyArrowHover())
        m_host.SetTimer(TIMER_ARROW_HOVER, ARROW_HOVER_MS);
    if (wasArrowHover != AnyArrowHover())
        m_host.Invalidate();

    if (m_bDragging) {
        MoveThumbCentreTo(pt);
        m_host.Notify(XSB_THUMBTRACK, m_nPos);
        m_host.Repaint();
    }
    if (wasThumbHover != m_bThumbHover) {
        m_host.Invalidate();
        m_host.SetTimer(TIMER_THUMB_HOVER, THUMB_HOVER_MS);
    }
}

void XScrollCore::ButtonUp(Point pt)
{
    // Snaps a dragged thumb to the place of its position before the hit tests below. On span 4,
    // travel 125 and thumb 25, an edge dropped at 93 means position 2 and returns to 88.
    PosToThumb();
    m_host.KillTimer(TIMER_REPEAT);
    m_host.KillTimer(TIMER_DELAY);
    m_host.ReleaseMouse();

    if (m_bHorizontal) {
        m_bLeftPressed = m_bRightPressed = false;
        if (m_rectLeftArrow.Contains(pt)) {
            StepLeft();
        } else if (m_rectRightArrow.Contains(pt)) {
            StepRight();
        } else if (ThumbStrip().Contains(pt)) {
            m_bThumbHover = true;
            m_host.SetTimer(TIMER_THUMB_HOVER, THUMB_HOVER_MS);
        }
    } else {
        m_bUpPressed = m_bDownPressed = false;
        if (m_rectUpArrow.Contains(pt)) {
            StepUp();
        } else if (m_rectDownArrow.Contains(pt)) {
            StepDown();
        } else if (ThumbStrip().Contains(pt)) {
            m_bThumbHover = true;
            m_host.SetTimer(TIMER_THUMB_HOVER, THUMB_HOVER_MS);
        }
    }
    m_host.Invalidate();
    m_bThumbPressed = false;
    m_bDragging = false;
}

void XScrollCore::Timer(int id, Point cursor, const Rect& window)
{
    switch (id) {
    case TIMER_REPEAT:
        if (m_bLeftPressed)
            StepLeft();
        if (m_bRightPressed)
            StepRight();
        if (m_bUpPressed)
            StepUp();
        if (m_bDownPressed)
            StepDown();
        // Checked after the steps, so the tick that finds the pointer outside still steps once
        // before the repeat ends.
        if (!window.Contains(cursor))
            m_bLeftPressed = m_bRightPressed = m_bUpPressed = m_bDownPressed = false;
        if (!AnyArrowPressed()) {
            m_host.KillTimer(TIMER_REPEAT);
            m_host.Invalidate();
        }
        break;
    case TIMER_DELAY:
        // Win32 timers are periodic, so the delay must be stopped by hand to fire once.
        m_host.KillTimer(TIMER_DELAY);
        // A tick already queued when the button came up can still arrive, and must not start a
        // repeat.
        if (AnyArrowPressed()) {
            m_host.SetTimer(TIMER_REPEAT, REPEAT_PERIOD_MS);
            m_host.Invalidate();
        }
        break;
    case TIMER_THUMB_HOVER:
        if (!m_rectThumb.Contains(cursor)) {
            m_bThumbHover = false;
            m_host.KillTimer(TIMER_THUMB_HOVER);
            m_host.ShowArrowCursor();
            m_host.Invalidate();
        }
        break;
    case TIMER_ARROW_HOVER:
        SetArrowHoverAt(cursor);
        if (!AnyArrowHover()) {
            m_host.KillTimer(TIMER_ARROW_HOVER);
            m_host.Invalidate();
        }
        break;
    default:
        break;
    }
}

bool XScrollCore::KeyDown(int vk)
{
    if (m_bHorizontal) {
        switch (vk) {
        case XVK_RIGHT:
            StepRight();
            break;
        case XVK_LEFT:
            StepLeft();
            break;
        case XVK_HOME:
            // With the position already at 0, StepLeft cannot go lower; it is called for its
            // notification and redraw. End works the same way at the other limit.
            m_nPos = 0;
            StepLeft();
            break;
        case XVK_END:
            m_nPos = m_nRange;
            StepRight();
            break;
        default:
            return false;
        }
    } else {
        switch (vk) {
        case XVK_DOWN:
            StepDown();
            break;
        case XVK_UP:
            StepUp();
            break;
        case XVK_HOME:
            m_nPos = 0;
            StepUp();
            break;
        case XVK_END:
            m_nPos = m_nRange;
            StepDown();
            break;
        default:
            return false;
        }
    }
    return true;
}

// The hover tests in MouseMove and Timer read the rectangle stored here, so it needs refreshing
// after the edge or the span changes.
void XScrollCore::UpdateThumbRect()
{
    const Rect& c = m_rectClient;
    if (m_nRange == 0)
        m_rectThumb = kUnsetRect;
    else if (m_bHorizontal)
        m_rectThumb = {c.left + m_nThumbLeft, c.top, c.left + m_nThumbLeft + m_nThumbWidth, c.bottom};
    else
        m_rectThumb = {c.left, c.top + m_nThumbTop, c.right, c.top + m_nThumbTop + m_nThumbHeight};
}

int XScrollCore::ChannelStart() const
{
    return m_bHorizontal ? m_rectClient.left + m_nThumbWidth : m_rectClient.top + m_nThumbHeight;
}

int XScrollCore::ChannelLength() const
{
    // One thumb length more than Travel, because the thumb covers part of the channel: 150 for a
    // length of 200 and a thumb of 25.
    return Length() - 2 * ThumbLength();
}

int XScrollCore::ThumbCentre() const
{
    return m_bHorizontal ? m_rectClient.left + m_nThumbLeft + m_nThumbWidth / 2
                         : m_rectClient.top + m_nThumbTop + m_nThumbHeight / 2;
}

}  // namespace lumora
