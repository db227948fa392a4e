/*
 * Turns a page's size and an icon's place in its list into rectangles: LayoutIcon finds the corner
 * from the gap and the row count, and IconRectsAt builds the rectangles from it.
 */
#include "home/page_layout.h"

#include <algorithm>

namespace lumora {

int PageGap(const PageGeometry& g)
{
    // Six columns have five gaps between them and one at either side; 1024 wide with 60-wide cells
    // and a 20-wide handle gives 624 / 7 = 89.
    return (g.clientWidth - PAGE_COLUMNS * g.metrics.cellWidth - 2 * g.handleWidth) / 7;
}

int StartScrollPos(int startPage, int pageCount, int pageWidth)
{
    // The inner max keeps the upper bound at 0 without pages, as clamp needs bounds in order.
    return std::clamp(startPage, 0, std::max(pageCount - 1, 0)) * pageWidth;
}

IconRects LayoutIcon(const PageGeometry& g, int page, int k)
{
    const IconMetrics& m = g.metrics;
    const int rows = RowsOnPage(page, g.homePage);
    const int gap = PageGap(g);
    const int half = gap / 2;
    const int top = g.clientHeight - (m.cellHeight + half) * rows;
    const int x = page * g.pageWidth + gap + (k / rows) * (m.cellWidth + gap);
    // Icons run down a column first: with 3 rows, k = 4 is column 1, row 1.
    const int y = top + (k % rows) * (m.cellHeight + half);
    return IconRectsAt(x, y, m);
}

IconRects IconRectsAt(int x, int y, const IconMetrics& m)
{
    IconRects r;
    r.image = {x, y, x + m.iconWidth, y + m.iconHeight};
    r.caption = {x - 5, y + m.iconHeight, x + m.captionWidth + 10, y + m.iconHeight + m.captionHeight};
    r.hit = {x, y, x + m.iconWidth, y + m.iconHeight + m.captionHeight};
    return r;
}

}  // namespace lumora
