#pragma once
// The shortcut bar's geometry and scrolling, without a window: six icons to a
// row, four rows to one visible height, a list that scrolls vertically when
// there are more rows, and the arrow keys walking the list.
#include <vector>

#include "framework/geometry.h"
#include "home/icon_carry.h"
#include "home/page_layout.h"

namespace lumora {

constexpr int DOCK_COLUMNS = 6;
// Rows that fill one visible height: the row gap is measured for them.
constexpr int DOCK_VISIBLE_ROWS = 4;

struct DockLayout {
    int rows = 0;
    int rowGap = 0;
    int contentHeight = 0;         // height of the icon layer
    std::vector<IconRects> icons;  // layer coordinates, list order
};

// `iconCount` icons in a panel `panelWidth` wide whose visible column is
// `columnHeight` high (screen height - title-bar height). The content is at
// least one column high.
DockLayout LayoutDockIcons(int iconCount, int panelWidth, int columnHeight, const IconMetrics& m = {});

// The bar's slots for moving an icon: one list, six to a row, as many rows
// as the icons need; the list scrolls instead of turning pages.
class DockCarryGrid : public ICarryGrid {
public:
    DockCarryGrid(int iconCount, int panelWidth, int columnHeight, const IconMetrics& m = {});
    int PageCount() const override { return 1; }
    int Capacity(int) const override { return m_nIconCount; }
    Point SlotOrigin(int page, int slot) const override;
    Point ClientOrigin(int page, int slot, int scroll) const override;
    int SlotAt(int page, Point pt, int scroll) const override;

private:
    int m_nIconCount;
    int m_nGap;
    int m_nRowGap;
    IconMetrics m_metrics;
};

// Drag scrolling of the list: a step that would scroll above the top or below
// the bottom is dropped whole, and the next one is measured from the last
// point applied. A drag never snaps.
class DockScroller {
public:
    // The content height of the layout and the visible panel height.
    void SetHeights(int contentHeight, int visibleHeight);
    int ContentHeight() const { return m_nContentHeight; }
    int VisibleHeight() const { return m_nVisibleHeight; }
    bool CanScroll() const { return m_nVisibleHeight < m_nContentHeight; }
    // 0 ... content - visible.
    int MaxScroll() const;

    int ScrollY() const { return m_nScrollY; }
    void SetScrollY(int y) { m_nScrollY = y; }
    // Where adds and deletes leave the list: the bottom row in view.
    void ScrollToBottom();

    bool IsDragging() const { return m_bDragging != 0; }
    // A press on empty bar space at client point `pt` starts a drag.
    void Press(Point pt);
    // True when the offset changed (repaint without redrawing the icons).
    [[nodiscard]] bool Move(Point pt);
    // True when a drag ended (the press began on empty space).
    [[nodiscard]] bool Release();

private:
    int m_nContentHeight = 0;
    int m_nVisibleHeight = 0;
    int m_nScrollY = 0;
    int m_bDragging = 0;
    Point m_ptLast;
};

// Arrow keys on the bar: left and right walk the list, up and down jump a row;
// nothing wraps. `direction` as SelectionDirection (0 left, 1 right, 2 up,
// 3 down). The index to select, or -1 when nothing happens.
[[nodiscard]] int DockMoveTarget(int count, int selected, int direction);

// After the selection moved to an icon whose hit rectangle is `target`, the
// offset that keeps it in view (only when the content is taller than the
// visible height; otherwise the offset is returned as it is).
[[nodiscard]] int DockScrollForSelection(const DockScroller& scroller, int rowGap, const Rect& target, int direction);

// Index of the first icon (list order) whose top lies below `y`, or -1.
[[nodiscard]] int FirstIconBelow(const std::vector<Rect>& hits, int y);

}  // namespace lumora
