// Where the zoom window goes and which screen area it magnifies.
#include "hooklib/zoom_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace tapwire;

namespace {

constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 600;

// Edges are half-open: right and bottom lie just outside, so two rectangles that merely touch do
// not intersect.
struct Rect {
    int left, top, right, bottom;
    bool Intersects(const Rect& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

}  // namespace

TEST(TapwireZoomPlacement, Table)
{
    struct Row {
        const char* name;
        ZoomPoint cursor;
        ZoomGeometry g;
        ZoomPoint source;
        ZoomPoint window;
    };
    const ZoomGeometry g{100, 80, 2};  // outer 202 x 162
    // The source is centred on the cursor, then kept on the screen: (500, 300) less half of 100 x
    // 80 gives (450, 260). The window starts at the source's far corner, (550, 340), and is pushed
    // back from the right and bottom edges: 1024 - 202 = 822. Where both pushes apply it would
    // cover the source, so it goes above instead: 520 - 162 = 358.
    const Row rows[] = {
        {"top-left: source at the origin, window at (W, H)", {0, 0}, g, {0, 0}, {100, 80}},
        {"middle", {500, 300}, g, {450, 260}, {550, 340}},
        {"bottom-right: window above the source, right edge on the screen's", {1023, 599}, g, {924, 520}, {822, 358}},
        {"near the bottom away from the right: right of the source, bottom on the screen's",
         {300, 590},
         g,
         {250, 520},
         {350, 438}},
        {"right edge, top half: pushed left, stays below the source", {1000, 100}, g, {924, 60}, {822, 140}},
        {"odd width halves toward zero", {500, 300}, {101, 81, 1}, {450, 260}, {551, 341}},
        {"screen smaller than the rectangle: the upper bound wins", {10, 10}, {1100, 700, 1}, {-76, -100}, {-78, -802}},
        {"never configured: a 2 x 2 window at the cursor", {300, 200}, {0, 0, 0}, {300, 200}, {300, 200}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const ZoomPlacement p = PlaceZoomWindow(r.cursor, SCREEN_W, SCREEN_H, r.g);
        EXPECT_EQ(p.source.x, r.source.x);
        EXPECT_EQ(p.source.y, r.source.y);
        EXPECT_EQ(p.window.x, r.window.x);
        EXPECT_EQ(p.window.y, r.window.y);
        // The 2 is added after magnifying, so a zero geometry still gives a 2 x 2 window.
        EXPECT_EQ(p.nOuterWidth, r.g.nWidth * r.g.nFactor + 2);
        EXPECT_EQ(p.nOuterHeight, r.g.nHeight * r.g.nFactor + 2);
        // The cursor's place inside the magnified picture: for (500, 300) in the second row it is
        // (500 - 450) x 2 = 100 across.
        EXPECT_EQ(p.cursor.x, (r.cursor.x - p.source.x) * r.g.nFactor);
        EXPECT_EQ(p.cursor.y, (r.cursor.y - p.source.y) * r.g.nFactor);
    }
}

TEST(TapwireZoomPlacement, WindowNeverCoversTheSourceAndStaysOnTheRightAndBottom)
{
    const ZoomGeometry geometries[] = {{100, 80, 2}, {60, 40, 4}, {101, 33, 3}, {200, 150, 1}};
    for (const ZoomGeometry& g : geometries) {
        for (int y = 0; y < SCREEN_H; y += 7) {
            for (int x = 0; x < SCREEN_W; x += 7) {
                const ZoomPlacement p = PlaceZoomWindow({x, y}, SCREEN_W, SCREEN_H, g);
                const Rect source{p.source.x, p.source.y, p.source.x + g.nWidth, p.source.y + g.nHeight};
                const Rect window{p.window.x, p.window.y, p.window.x + p.nOuterWidth, p.window.y + p.nOuterHeight};
                SCOPED_TRACE("cursor " + std::to_string(x) + "," + std::to_string(y));
                // ASSERT ends the test at the first bad placement; the loops visit some 50,000
                // cursor places, and one mistake would otherwise flood the log.
                ASSERT_GE(source.left, 0);
                ASSERT_GE(source.top, 0);
                ASSERT_LE(source.right, SCREEN_W);
                ASSERT_LE(source.bottom, SCREEN_H);
                ASSERT_FALSE(window.Intersects(source));
                ASSERT_LE(window.right, SCREEN_W);
                ASSERT_LE(window.bottom, SCREEN_H);
                ASSERT_GE(window.left, 0);
            }
        }
    }
}

TEST(TapwireZoomPlacement, InitialPositionIsTheUnclampedCorner)
{
    const ZoomPoint a = InitialZoomWindowPos({500, 300}, {100, 80, 2});
    EXPECT_EQ(a.x, 550);
    EXPECT_EQ(a.y, 340);
    // 101 / 2 is 50, so the source would start at -50 and its far corner is -50 + 101 = 51. A
    // source clamped to the screen would give 101.
    const ZoomPoint b = InitialZoomWindowPos({0, 0}, {101, 80, 2});
    EXPECT_EQ(b.x, 51);
    EXPECT_EQ(b.y, 40);
}

TEST(TapwireZoomPlacement, AbsurdSizesSaturate)
{
    // 2^30 x 4 is 2^32, past the range of int: the result stops at the limit on its own side of
    // zero instead of wrapping round.
    EXPECT_EQ(ZoomOuterSize(1 << 30, 4), INT_MAX);
    EXPECT_EQ(ZoomOuterSize(1 << 30, -4), INT_MIN);
    const ZoomPlacement p = PlaceZoomWindow({INT_MAX, INT_MAX}, SCREEN_W, SCREEN_H, {INT_MAX, INT_MAX, INT_MAX});
    EXPECT_EQ(p.nOuterWidth, INT_MAX);
}
