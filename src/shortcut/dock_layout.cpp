/*
 * Places shortcut icons in a grid of fixed columns that scrolls vertically, and works out drag
 * scrolling, drop slots and keyboard moves on it. LayoutDockIcons gives layer coordinates;
 * subtracting the scroll offset turns them into client ones. DockCarryGrid repeats the same
 * spacing sums, so a change to one must be made in the other or carried icons miss their slots.
 */
#include "shortcut/dock_layout.h"

#include <algorithm>

#include "home/selection_menu.h"

namespace lumora {

DockLayout LayoutDockIcons(int iconCount, int panelWidth, int columnHeight, const IconMetrics& m)
{
    DockLayout out;
    const int count = std::max(iconCount, 0);
    out.rows = count / DOCK_COLUMNS + (count % DOCK_COLUMNS ? 1 : 0);
    // Spreads what the visible rows leave over among them; half a gap goes above each row and the
    // rest below.
    out.rowGap = (columnHeight - DOCK_VISIBLE_ROWS * m.cellHeight) / DOCK_VISIBLE_ROWS;
    // At least the column's height, so a short list still fills it; 7 rows of 100 with gaps of 20
    // need 840.
    out.contentHeight = std::max((m.cellHeight + out.rowGap) * out.rows, columnHeight);

    const int gap = (panelWidth - DOCK_COLUMNS * m.iconWidth) / (DOCK_COLUMNS + 1);
    int x = 0, y = 0;
    out.icons.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i % DOCK_COLUMNS == 0) {
            x = gap;
            y = (m.cellHeight + out.rowGap) * (i / DOCK_COLUMNS) + out.rowGap / 2;
        } else {
            x += m.cellWidth + gap;
        }
        out.icons.push_back(IconRectsAt(x, y, m));
    }
    return out;
}

DockCarryGrid::DockCarryGrid(int iconCount, int panelWidth, int columnHeight, const IconMetrics& m)
    : m_nIconCount(std::max(iconCount, 0)),
      m_nGap((panelWidth - DOCK_COLUMNS * m.iconWidth) / (DOCK_COLUMNS + 1)),
      m_nRowGap((columnHeight - DOCK_VISIBLE_ROWS * m.cellHeight) / DOCK_VISIBLE_ROWS),
      m_metrics(m)
{
}

Point DockCarryGrid::SlotOrigin(int, int slot) const
{
    return {m_nGap + (slot % DOCK_COLUMNS) * (m_metrics.cellWidth + m_nGap),
            (m_metrics.cellHeight + m_nRowGap) * (slot / DOCK_COLUMNS) + m_nRowGap / 2};
}

Point DockCarryGrid::ClientOrigin(int page, int slot, int scroll) const
{
    const Point origin = SlotOrigin(page, slot);
    return {origin.x, origin.y - scroll};
}

int DockCarryGrid::SlotAt(int, Point pt, int scroll) const
{
    // Each slot owns its cell and half the gaps around it; the list ends at its last icon.
    const int pitchX = std::max(m_metrics.cellWidth + m_nGap, 1);
    const int pitchY = std::max(m_metrics.cellHeight + m_nRowGap, 1);
    // The border between columns lies mid-gap: with gap 20 and cell width 80, x 109 falls in
    // column 0 and x 110 in column 1. Rows need no such shift, as their origins already start half
    // a gap down.
    const int x = pt.x - m_nGap / 2;
    const int y = pt.y + scroll;
    const int column = std::clamp(x >= 0 ? x / pitchX : 0, 0, DOCK_COLUMNS - 1);
    const int row = std::max(y >= 0 ? y / pitchY : 0, 0);
    return std::min(row * DOCK_COLUMNS + column, std::max(m_nIconCount - 1, 0));
}

void DockScroller::SetHeights(int contentHeight, int visibleHeight)
{
    m_nContentHeight = contentHeight;
    m_nVisibleHeight = visibleHeight;
}

int DockScroller::MaxScroll() const
{
    return std::max(m_nContentHeight - m_nVisibleHeight, 0);
}

void DockScroller::ScrollToBottom()
{
    // A background taller than the screen would make this negative: the top then shows.
    m_nScrollY = MaxScroll();
}

void DockScroller::Press(Point pt)
{
    m_bDragging = 1;
    m_ptLast = pt;
}

bool DockScroller::Move(Point pt)
{
    if (!m_bDragging || !CanScroll())
        return false;
    const int y = m_nScrollY - (pt.y - m_ptLast.y);
    // A step past either end is refused whole, not cut short: at scroll 10, a drag 15 down gives
    // -5 and nothing moves. m_ptLast stays as well, so the next step counts from the last accepted
    // point.
    if (y < 0 || y > m_nContentHeight - m_nVisibleHeight)
        return false;
    m_nScrollY = y;
    m_ptLast = pt;
    return true;
}

bool DockScroller::Release()
{
    const bool was = m_bDragging != 0;
    m_bDragging = 0;
    return was;
}

int DockMoveTarget(int count, int selected, int direction)
{
    if (selected < 0 || selected >= count)
        return -1;
    int target = selected;
    switch (direction) {
    case MOVE_LEFT:
        target = selected - 1;
        break;
    case MOVE_RIGHT:
        target = selected + 1;
        break;
    case MOVE_UP:
        target = selected - DOCK_COLUMNS;
        break;
    case MOVE_DOWN:
        target = selected + DOCK_COLUMNS;
        break;
    default:
        return -1;
    }
    // Moves follow the list order, so left from a row's first icon reaches the previous row's
    // last; down to a slot past the end gives -1.
    return target >= 0 && target < count ? target : -1;
}

int DockScrollForSelection(const DockScroller& scroller, int rowGap, const Rect& target, int direction)
{
    int y = scroller.ScrollY();
    if (!scroller.CanScroll())
        return y;
    if (direction == MOVE_LEFT || direction == MOVE_UP) {
        if (target.top < y)
            y = std::max(target.top - rowGap / 2, 0);
    } else if (direction == MOVE_RIGHT || direction == MOVE_DOWN) {
        // Scrolls on by one row: from y 0 with 300 visible, a target of height 100 ending at 390
        // and gap 20 give 120, capped at the end of the content.
        if (y + scroller.VisibleHeight() < target.bottom)
            y = std::min(y + target.Height() + rowGap, scroller.ContentHeight() - scroller.VisibleHeight());
    }
    return y;
}

int FirstIconBelow(const std::vector<Rect>& hits, int y)
{
    for (size_t i = 0; i < hits.size(); ++i) {
        // Strictly below: a top equal to y does not count.
        if (hits[i].top > y)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace lumora
