// The shortcut bar's layout, drag scrolling and arrow keys.
#include "shortcut/dock_layout.h"

#include <gtest/gtest.h>

#include "desktop/paging.h"

namespace lumora {
namespace {

// The demo's 1024 x 600 screen: a 34-pixel title bar, a 480-pixel panel.
constexpr int kColumn = 600 - 34;
constexpr int kPanel = 480;

TEST(DockLayout, RowsGapAndContentHeight)
{
    struct Case {
        int icons, rows, contentHeight;
    } cases[] = {
        {0, 0, kColumn}, {1, 1, kColumn},  {6, 1, kColumn},
        {7, 2, kColumn}, {24, 4, kColumn},  // four rows fit: the list does not scroll
        {25, 5, 705},                       // (77 + 64) * 5
        {36, 6, 846},
    };
    for (const Case& c : cases) {
        const DockLayout l = LayoutDockIcons(c.icons, kPanel, kColumn);
        EXPECT_EQ(l.rowGap, 64) << c.icons;
        EXPECT_EQ(l.rows, c.rows) << c.icons;
        EXPECT_EQ(l.contentHeight, c.contentHeight) << c.icons;
        EXPECT_EQ(l.icons.size(), static_cast<size_t>(c.icons));
    }
    // A negative count read from a hand-written file lays out nothing.
    EXPECT_EQ(LayoutDockIcons(-3, kPanel, kColumn).rows, 0);
}

TEST(DockLayout, SixToARowLeftToRight)
{
    const DockLayout l = LayoutDockIcons(8, kPanel, kColumn);
    const int gap = (kPanel - 6 * 60) / 7;  // 17
    EXPECT_EQ(l.icons[0].image, (Rect{gap, 32, gap + 60, 92}));
    EXPECT_EQ(l.icons[0].caption, (Rect{gap - 5, 92, gap + 70, 109}));
    EXPECT_EQ(l.icons[0].hit, (Rect{gap, 32, gap + 60, 109}));
    EXPECT_EQ(l.icons[5].image.left, gap + 5 * (60 + gap));
    // The seventh starts the second row, one cell and one gap lower.
    EXPECT_EQ(l.icons[6].image, (Rect{gap, 32 + 141, gap + 60, 92 + 141}));
    EXPECT_EQ(l.icons[7].image.left, 2 * gap + 60);
}

TEST(DockLayout, NarrowScreenGapTruncatesTowardZero)
{
    // (400 - 308) / 4 = 23; (300 - 308) / 4 = -2, not -3.
    EXPECT_EQ(LayoutDockIcons(1, kPanel, 400).rowGap, 23);
    EXPECT_EQ(LayoutDockIcons(1, kPanel, 300).rowGap, -2);
}

// A drag as a stream of pointer points; returns the offsets after each move.
std::vector<int> Drag(DockScroller& s, int from, std::initializer_list<int> ys)
{
    std::vector<int> out;
    s.Press({10, from});
    for (int y : ys) {
        (void)s.Move({10, y});
        out.push_back(s.ScrollY());
    }
    EXPECT_TRUE(s.Release());
    return out;
}

TEST(DockScroller, StepsOutsideTheRangeAreDroppedWhole)
{
    DockScroller s;
    s.SetHeights(705, 566);
    EXPECT_EQ(s.MaxScroll(), 139);
    // Up by 100, then 50 more would pass 139: dropped, and the next step is
    // measured from the last point applied (y = 200).
    EXPECT_EQ(Drag(s, 300, {200, 150, 165, 161}), (std::vector<int>{100, 100, 135, 139}));
    // Downward past the top is dropped too; exactly to 0 is taken.
    EXPECT_EQ(Drag(s, 100, {300, 239, 240}), (std::vector<int>{139, 0, 0}));
    EXPECT_FALSE(s.Release());
    // Moves without a press do nothing.
    EXPECT_FALSE(s.Move({0, 0}));
}

TEST(DockScroller, ContentThatFitsNeverScrolls)
{
    DockScroller s;
    s.SetHeights(566, 566);
    EXPECT_EQ(Drag(s, 300, {200, 400}), (std::vector<int>{0, 0}));
    s.ScrollToBottom();
    EXPECT_EQ(s.ScrollY(), 0);
    // A background taller than the content leaves the top showing.
    s.SetHeights(566, 600);
    s.ScrollToBottom();
    EXPECT_EQ(s.ScrollY(), 0);
    s.SetHeights(705, 566);
    s.ScrollToBottom();
    EXPECT_EQ(s.ScrollY(), 139);
}

TEST(DockSelection, ArrowKeysNeverWrap)
{
    struct Case {
        int count, selected, direction, target;
    } cases[] = {
        {25, 0, MOVE_LEFT, -1},   {25, 0, MOVE_RIGHT, 1},  {25, 5, MOVE_RIGHT, 6},
        {25, 24, MOVE_RIGHT, -1}, {25, 3, MOVE_UP, -1},    {25, 9, MOVE_UP, 3},
        {25, 18, MOVE_DOWN, 24},  {25, 19, MOVE_DOWN, -1}, {25, 30, MOVE_LEFT, -1},  // not in the list
        {25, 3, 7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DockMoveTarget(c.count, c.selected, c.direction), c.target) << c.selected << " dir " << c.direction;
}

TEST(DockSelection, ScrollFollowsTheSelection)
{
    const DockLayout l = LayoutDockIcons(25, kPanel, kColumn);
    DockScroller s;
    s.SetHeights(l.contentHeight, 566);
    // Down into the fifth row (bottom 673 > 566): one row further, at most 139.
    EXPECT_EQ(DockScrollForSelection(s, l.rowGap, l.icons[24].hit, MOVE_DOWN), 139);
    s.SetScrollY(30);
    EXPECT_EQ(DockScrollForSelection(s, l.rowGap, l.icons[1].hit, MOVE_RIGHT), 30);  // already in view
    // Up to the first row's top (32) above the offset: the top less half a gap.
    s.SetScrollY(100);
    EXPECT_EQ(DockScrollForSelection(s, l.rowGap, l.icons[2].hit, MOVE_UP), 0);
    EXPECT_EQ(DockScrollForSelection(s, l.rowGap, l.icons[8].hit, MOVE_LEFT), 100);  // row 2 top 173
    // Content that fits is never scrolled.
    DockScroller fits;
    fits.SetHeights(566, 566);
    EXPECT_EQ(DockScrollForSelection(fits, 64, Rect{0, 500, 60, 700}, MOVE_DOWN), 0);
}

TEST(DockSelection, FirstIconBelowTheOffset)
{
    const std::vector<Rect> hits{{0, 32, 60, 109}, {80, 32, 140, 109}, {0, 173, 60, 250}};
    EXPECT_EQ(FirstIconBelow(hits, 0), 0);
    EXPECT_EQ(FirstIconBelow(hits, 32), 2);  // the top must lie below, not on
    EXPECT_EQ(FirstIconBelow(hits, 173), -1);
}

TEST(DockMenu, PlacementFlipsAtTheBarsEdges)
{
    // The add menu (128 x 46) inside the 480 x 566 bar.
    EXPECT_EQ(PlaceMenu({100, 100}, 128, 46, 480, 566), (Rect{100, 100, 228, 146}));
    EXPECT_EQ(PlaceMenu({352, 520}, 128, 46, 480, 566), (Rect{352, 520, 480, 566}));  // exactly fits
    EXPECT_EQ(PlaceMenu({353, 100}, 128, 46, 480, 566), (Rect{225, 100, 353, 146}));
    EXPECT_EQ(PlaceMenu({100, 521}, 128, 46, 480, 566), (Rect{100, 475, 228, 521}));
    EXPECT_EQ(PlaceMenu({470, 560}, 128, 46, 480, 566), (Rect{342, 514, 470, 560}));
}

}  // namespace
}  // namespace lumora
