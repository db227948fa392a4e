/*
 * Works out the drawer's rectangles and outline, and holds the drag, hover and open state that
 * moves it. Press starts a drag and DragTo carries it on; a Release in the grip flips the open
 * flag, and Step then moves the rectangle towards that end until it asks for the timer to stop.
 * SetSlideRect has to come first, as the clamps and the grip test use the width and grip it
 * stores.
 */
#include "shortcut/drawer_slide.h"

namespace lumora {

Rect DrawerGeometry::ClosedRect() const
{
    const int left = screenWidth - handleWidth;
    return {left, titleHeight, screenWidth + left, screenHeight};
}

Rect DrawerGeometry::HandleRect() const
{
    const int hy = HandleTop();
    return {0, hy, handleWidth, hy + handleHeight};
}

std::array<Point, 8> DrawerGeometry::Shape() const
{
    const int hw = handleWidth, hy = HandleTop(), hh = handleHeight;
    const int right = barWidth + handleWidth, h = screenHeight;
    return {{{0, hy}, {hw, hy}, {hw, 0}, {right, 0}, {right, h}, {hw, h}, {hw, hy + hh}, {0, hy + hh}}};
}

Rect DrawerGeometry::DockRect() const
{
    return {handleWidth, 0, screenWidth, screenHeight - titleHeight};
}

void DrawerSlide::SetSlideRect(const Rect& rc)
{
    m_rcSlide = rc;
    m_nSlideWidth = rc.Width();
    m_rcGrip = {0, 0, DRAWER_GRIP_WIDTH, rc.bottom};
}

void DrawerSlide::Press(Point pt)
{
    m_bDragging = 1;
    m_ptPress = m_ptLast = pt;
}

bool DrawerSlide::DragTo(Point pt)
{
    if (!m_bDragging)
        return false;
    // Points are relative to the drawer, so the press point stays fixed while the drawer moves:
    // pressed at x 10 with left at 900, a move to x 30 gives left 920, and the pointer is then
    // back at x 10.
    int left = m_rcSlide.left + (pt.x - m_ptPress.x);
    if (left < 0)
        left = 0;
    if (left > m_nSlideWidth - DRAWER_GRIP_WIDTH)
        left = m_nSlideWidth - DRAWER_GRIP_WIDTH;
    // The point was measured before the drawer moved under it.
    m_ptLast = {pt.x - (left - m_rcSlide.left), pt.y};
    m_rcSlide.left = left;
    m_rcSlide.right = left + m_nSlideWidth;
    return true;
}

DrawerSlide::Hover DrawerSlide::HoverAt(Point pt, const Rect& handle)
{
    Hover h;
    if (m_bDragging)
        return h;
    if (!m_bHover) {
        m_bHover = 1;
        h.capture = h.invalidateHandle = true;
    } else if (!handle.Contains(pt)) {
        m_bHover = 0;
        h.release = h.invalidateHandle = true;
    }
    return h;
}

bool DrawerSlide::Release(Point pt)
{
    m_bDragging = 0;
    m_bHover = 0;
    if (!m_rcGrip.Contains(pt))
        return false;
    m_bOpen = !m_bOpen;
    return true;
}

DrawerSlide::Tick DrawerSlide::Step(int handleWidth)
{
    Tick t;
    const int limit = m_nSlideWidth - handleWidth;
    // Opening moves 40 - 120 = -80 a tick, closing 120 + 230 = 350. With a limit of 1000, closing
    // runs 0, 350, 700, then 1050, which is cut back to 1000.
    int left = m_rcSlide.left + (m_bOpen ? 40 - m_nSlideSpeed : m_nSlideSpeed + 230);
    if (left < 0) {
        left = 0;
        t.activateDrawer = t.stopTimer = true;
    }
    if (left > limit || (left < limit && !m_bOpen && limit - left < m_nSlideSpeed)) {
        left = limit;
        t.activateMain = t.stopTimer = true;
    }
    m_rcSlide.left = left;
    m_rcSlide.right = left + m_nSlideWidth;
    return t;
}

DrawerSlide::Lost DrawerSlide::CaptureLost()
{
    Lost lost;
    // Release clears both flags, so a capture loss that follows a finished release finds nothing
    // to do and cannot toggle twice.
    if (m_bDragging) {
        lost.freeCursor = lost.invalidateHandle = true;
        lost.toggle = Release(m_ptLast);
    } else if (m_bHover) {
        m_bHover = 0;
        lost.invalidateHandle = true;
    }
    return lost;
}

bool DrawerSlide::RequestClose(int handleWidth)
{
    m_bDragging = 0;
    m_bOpen = 0;
    return m_rcSlide.left != m_nSlideWidth - handleWidth;
}

}  // namespace lumora
