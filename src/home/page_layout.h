#pragma once
// Where the icons of a desktop page go. Icons fill a page column by column
// from the top-left; the block of rows sits at the bottom of the page. There
// is no limit: a seventh column continues past the page's right edge.
#include <map>
#include <vector>

#include "framework/geometry.h"

namespace lumora {

// A page holds six columns of icons.
constexpr int PAGE_COLUMNS = 6;

// Icon rows of a page: the home page leaves room for the search bar.
inline int RowsOnPage(int page, int homePage)
{
    return page == homePage ? 3 : 4;
}

struct IconMetrics {
    int iconWidth = 60;
    int iconHeight = 60;
    int captionWidth = 60;
    int captionHeight = 17;
    int cellWidth = 60;   // the caption width
    int cellHeight = 77;  // icon height + caption height
};

struct PageGeometry {
    int clientWidth = 0;
    int clientHeight = 0;
    int pageWidth = 0;    // W
    int homePage = 0;     // the page with three rows
    int handleWidth = 0;  // width of the drawer handle picture ("DragOn.png")
    IconMetrics metrics;
};

struct IconRects {
    Rect image;
    Rect caption;
    Rect hit;
};

// The rectangles of an icon whose picture's top-left corner is at (x, y):
// the picture, its caption (a little wider) and the two together.
IconRects IconRectsAt(int x, int y, const IconMetrics& m);

// Gives an item its rectangles through SetImageRect, SetCaptionRect and SetRect.
template <typename Item>
void PlaceItem(Item& item, const IconRects& r)
{
    item.SetImageRect(r.image);
    item.SetCaptionRect(r.caption);
    item.SetRect(r.hit);
}

// Space between columns (and half of it between rows); integer divisions
// that truncate toward zero, so a narrow page gives overlapping icons.
int PageGap(const PageGeometry& g);

// The scroll position of start page `startPage` as the file records it,
// unchecked: limited to the pages first, so that a huge value shows the last
// page rather than overflowing the product.
int StartScrollPos(int startPage, int pageCount, int pageWidth);
// The k-th icon of `page`, in content coordinates (page p spans p*W .. (p+1)*W).
IconRects LayoutIcon(const PageGeometry& g, int page, int k);

// Lays out the list of one page (of pointers, owning or not).
template <typename ItemPtr>
void LayoutPageItems(const PageGeometry& g, int page, const std::vector<ItemPtr>& items)
{
    for (size_t k = 0; k < items.size(); ++k)
        PlaceItem(*items[k], LayoutIcon(g, page, static_cast<int>(k)));
}

// Every page that has a list, in ascending page order.
template <typename ItemPtr>
void LayoutPages(const PageGeometry& g, const std::map<int, std::vector<ItemPtr>>& pages)
{
    for (const auto& [page, items] : pages)
        LayoutPageItems(g, page, items);
}

}  // namespace lumora
