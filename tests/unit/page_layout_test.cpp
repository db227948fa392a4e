/*
 * Checks where icons land against pixel values worked out by hand. Tablet supplies the geometry,
 * and the tests go from single icons and the gap between columns up to LayoutPages, which hands
 * the same rectangles to a map of fake items. Positions run on across the pages, so page p begins
 * at p * 1024.
 */
#include "home/page_layout.h"

#include <gtest/gtest.h>

#include <climits>

#include "desktop/paging.h"

namespace lumora {
namespace {

PageGeometry Tablet(int pages)
{
    PageGeometry g;
    g.clientWidth = 1024;
    g.clientHeight = 600;
    g.pageWidth = 1024;
    g.homePage = pages / 2;
    g.handleWidth = 30;
    return g;
}

struct Cell {
    int page;
    int k;
    int x;
    int y;
};

TEST(PageLayout, ColumnsFromTheLeftRowsAtTheBottom)
{
    const PageGeometry g = Tablet(3);  // home page 1
    // 1024 - 360 - 60 = 604, and 604 / 7 drops to 86; columns are then 60 + 86 = 146 apart.
    EXPECT_EQ(PageGap(g), 86);
    const Cell cells[] = {
        {0, 0, 86, 120},
        {0, 3, 86, 480},
        {0, 4, 86 + 146, 120},         // fifth icon: top of the second column
        {1, 0, 1024 + 86, 240},        // the home page has three rows
        {1, 4, 1024 + 86 + 146, 360},  // fifth icon: middle of the second column
        {2, 23, 2048 + 86 + 5 * 146, 480},
        {0, 24, 86 + 6 * 146, 120},  // a seventh column, past the page's edge
    };
    for (const Cell& c : cells) {
        const IconRects r = LayoutIcon(g, c.page, c.k);
        EXPECT_EQ(r.image, (Rect{c.x, c.y, c.x + 60, c.y + 60})) << c.page << "/" << c.k;
        EXPECT_EQ(r.caption, (Rect{c.x - 5, c.y + 60, c.x + 70, c.y + 77})) << c.page << "/" << c.k;
        // The hit area is as tall as image and caption together but only as wide as the image.
        EXPECT_EQ(r.hit, (Rect{c.x, c.y, c.x + 60, c.y + 77})) << c.page << "/" << c.k;
    }
    EXPECT_GT(LayoutIcon(g, 0, 24).caption.right, 1024);
}

TEST(PageLayout, StartPageIsLimitedBeforeItIsMultiplied)
{
    // 2097152 * 1024 is 2^31, one more than a 32-bit int holds, so limiting the product instead of
    // the page would come too late.
    const struct {
        int startPage, pages, position;
    } cases[] = {{0, 3, 0},          {2, 3, 2048}, {7, 3, 2048},    {2097152, 3, 2048},
                 {INT_MAX, 9, 8192}, {-1, 3, 0},   {INT_MIN, 3, 0}, {5, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StartScrollPos(c.startPage, c.pages, 1024), c.position) << c.startPage << " of " << c.pages;
}

TEST(PageLayout, HomePageIsTheMiddleOne)
{
    const struct {
        int pages;
        int home;
    } cases[] = {{1, 0}, {2, 1}, {3, 1}, {5, 2}};
    for (const auto& c : cases) {
        const PageGeometry g = Tablet(c.pages);
        EXPECT_EQ(g.homePage, c.home);
        for (int p = 0; p < c.pages; ++p)
            EXPECT_EQ(RowsOnPage(p, g.homePage), p == c.home ? 3 : 4) << c.pages << "/" << p;
    }
}

TEST(PageLayout, NarrowPageTruncatesTheGapTowardZero)
{
    PageGeometry g = Tablet(1);
    g.clientWidth = g.pageWidth = 350;  // 350 - 360 - 60 = -70; -70 / 7 = -10, half -5
    g.clientHeight = 480;
    EXPECT_EQ(PageGap(g), -10);
    g.clientWidth = g.pageWidth = 355;  // -65 / 7 = -9 (not -10), half -4 (not -5)
    EXPECT_EQ(PageGap(g), -9);
    const IconRects r = LayoutIcon(g, 0, 1);  // home page, three rows
    EXPECT_EQ(r.image.left, -9);
    EXPECT_EQ(r.image.top, 480 - (77 - 4) * 3 + (77 - 4));
}

// LayoutPages needs just these three setters from an item, so a plain struct can take an icon's
// place.
struct FakeItem {
    Rect image, caption, hit;
    void SetImageRect(const Rect& r) { image = r; }
    void SetCaptionRect(const Rect& r) { caption = r; }
    void SetRect(const Rect& r) { hit = r; }
};

TEST(PageLayout, LaysOutEveryListedPageAndAddsNone)
{
    FakeItem a, b, c;
    // Page 1 is left out of the map; looking it up with operator[] would insert it and make the
    // size 3.
    std::map<int, std::vector<FakeItem*>> pages{{0, {&a, &b}}, {2, {&c}}};
    LayoutPages(Tablet(3), pages);
    EXPECT_EQ(a.hit.left, 86);
    EXPECT_EQ(b.hit.top, 240);
    EXPECT_EQ(c.image.left, 2048 + 86);
    EXPECT_EQ(pages.size(), 2u);
}

}  // namespace
}  // namespace lumora
