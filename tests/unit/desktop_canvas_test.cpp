#include "desktop/desktop_canvas.h"

#include <gtest/gtest.h>

#include <map>

#include "desktop/icon_looks.h"

namespace lumora {
namespace {

// Wallpaper of page p: every pixel (p + 1, y, 0). Icons: squares of colour
// 0x00AA00 + page over a KEY_PIXEL layer. Both count the pixels they redraw
// and leave garbage outside the area asked for.
class FakeRenderer : public IPageRenderer {
public:
    FakeRenderer(int w, int h) : m_w(w), m_h(h) {}

    std::vector<Rect> icons;  // canvas coordinates
    std::vector<int> wallpapers;
    long iconPixels = 0;
    long wallpaperPixels = 0;

    PixelSpan CompositeStorage(int page) override
    {
        m_composites[page] = PixelBuffer(m_w, m_h);
        return m_composites[page].Span();
    }
    PixelSpan RenderWallpaper(int page, const Rect& area) override
    {
        wallpapers.push_back(page);
        wallpaperPixels += static_cast<long>(area.Width()) * area.Height();
        m_wall = PixelBuffer(m_w, m_h, PixelRgb(1, 2, 3));
        for (int y = 0; y < m_h; ++y)
            FillPixels(m_wall.Span(), Intersect({0, y, m_w, y + 1}, area), PixelRgb(page + 1, y, 0));
        m_wall.Span().Row(0)[0] = KEY_PIXEL;  // a wallpaper pixel of the key colour is no hole
        return m_wall.Span();
    }
    PixelSpan RenderIcons(int page, const Rect& area) override
    {
        iconPixels += static_cast<long>(area.Width()) * area.Height();
        m_layer = PixelBuffer(m_w, m_h, PixelRgb(1, 2, 3));  // garbage outside the area
        FillPixels(m_layer.Span(), area, KEY_PIXEL);
        for (const Rect& icon : icons) {
            FillPixels(m_layer.Span(), Intersect(icon.Offset(-page * m_w, 0), area), PixelRgb(0, 0xAA, page));
        }
        return m_layer.Span();
    }

private:
    int m_w, m_h;
    PixelBuffer m_wall, m_layer;
    std::map<int, PixelBuffer> m_composites;
};

constexpr int W = 40, H = 10;

TEST(DesktopCanvas, PaintsOnlyTheVisiblePagesAndBuildsThemOnce)
{
    FakeRenderer r(W, H);
    r.icons = {{2, 2, 6, 6}, {W + 30, 2, W + 45, 6}};  // the second hangs into page 2
    DesktopCanvas canvas(W, H, 9, r);
    PixelBuffer frame(W, H);

    canvas.Compose(frame.Span(), W + 20, {});  // half of page 1, half of page 2
    EXPECT_EQ(r.wallpapers, (std::vector<int>{1, 2}));
    const uint32_t* row = frame.Span().Row(3);
    EXPECT_EQ(row[0], PixelRgb(2, 3, 0));      // page 1's wallpaper
    EXPECT_EQ(row[10], PixelRgb(0, 0xAA, 1));  // the icon on page 1
    EXPECT_EQ(row[20], PixelRgb(0, 0xAA, 2));  // its part drawn by page 2
    EXPECT_EQ(row[30], PixelRgb(3, 3, 0));
    EXPECT_EQ(frame.Span().Row(0)[20], KEY_PIXEL);  // page 2's own key-coloured pixel shows

    canvas.Compose(frame.Span(), W + 21, {});
    EXPECT_EQ(r.wallpapers.size(), 2u);
    // Below a 2-row strip: the rest of page 1's columns, then page 2's.
    const auto pieces = canvas.Pieces(W + 21, W, 2, H + 5);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].page, 1);
    EXPECT_EQ(pieces[0].source, (Rect{21, 2, W, H}));
    EXPECT_EQ(pieces[1].source, (Rect{0, 2, 21, H}));
    EXPECT_EQ(pieces[1].at.x, W - 21);
    EXPECT_TRUE(canvas.Pieces(W * 9, W, 0, H).empty());  // beyond the canvas
    EXPECT_FALSE(canvas.IsBuilt(0));
    EXPECT_EQ(canvas.MemoryBytes(), 2u * W * H * 4u);  // a composite per built page
}

TEST(DesktopCanvas, IconChangesMendOnlyTheirArea)
{
    FakeRenderer r(W, H);
    r.icons = {{2, 2, 6, 6}};
    DesktopCanvas canvas(W, H, 3, r);
    PixelBuffer frame(W, H), reference(W, H);
    canvas.Compose(frame.Span(), 0, {});

    r.icons = {{20, 2, 24, 6}};  // the icon moved
    r.iconPixels = r.wallpaperPixels = 0;
    canvas.InvalidateIcons({2, 2, 6, 6});
    canvas.InvalidateIcons({20, 2, 24, 6});
    canvas.InvalidateIcons({W * 2 + 1, 0, W * 2 + 3, 2});  // a page not built: nothing to do
    canvas.Compose(frame.Span(), 0, {});
    EXPECT_EQ(r.iconPixels, 32);
    EXPECT_EQ(r.wallpaperPixels, 32);

    // The same pixels as a canvas built from scratch.
    FakeRenderer fresh(W, H);
    fresh.icons = r.icons;
    DesktopCanvas full(W, H, 3, fresh);
    full.Compose(reference.Span(), 0, {});
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(frame.Span().Row(y)[x], reference.Span().Row(y)[x]) << x << "," << y;
    }

    canvas.InvalidateAllIcons();
    r.iconPixels = 0;
    canvas.Compose(frame.Span(), 0, {});
    EXPECT_EQ(r.iconPixels, W * H);
}

TEST(DesktopCanvas, StripLiesOverTheShownPageAndBlackBeyondTheCanvas)
{
    FakeRenderer r(W, H);
    DesktopCanvas canvas(W, H, 2, r);
    PixelBuffer strip(W, 2);
    strip.Span().Row(0)[5] = PixelRgb(9, 9, 9) | kOpaqueMark;
    PixelBuffer frame(W + 10, H, PixelRgb(1, 1, 1));
    canvas.Compose(frame.Span(), W, strip.Span());
    EXPECT_EQ(frame.Span().Row(0)[5], PixelRgb(9, 9, 9));
    EXPECT_EQ(frame.Span().Row(0)[6], PixelRgb(2, 0, 0));
    EXPECT_EQ(frame.Span().Row(5)[W + 5], 0u);
}

TEST(DesktopCanvas, NeighboursAreBuiltOneAtATime)
{
    FakeRenderer r(W, H);
    DesktopCanvas canvas(W, H, 3, r);
    EXPECT_TRUE(canvas.BuildNeighbour(W, W));
    EXPECT_TRUE(canvas.BuildNeighbour(W, W));
    EXPECT_FALSE(canvas.BuildNeighbour(W, W));
    EXPECT_EQ(r.wallpapers, (std::vector<int>{2, 0}));
}

TEST(IconLooks, ChangesGiveOldAndNewAreas)
{
    EXPECT_EQ(IconStatesInOrder({false, true, false, true}),
              (std::vector<IconState>{IconState::Normal, IconState::Hidden, IconState::Normal, IconState::Selected}));

    IconLookTracker tracker;
    IconLook a{1, 0, IconState::Normal, {0, 0, 10, 10}, {}, {}, {}};
    IconLook b{2, 0, IconState::Normal, {20, 0, 30, 10}, {}, {}, {}};
    EXPECT_EQ(tracker.Update({a, b}).size(), 2u);
    EXPECT_TRUE(tracker.Update({a, b}).empty());

    IconLook bSelected = b;
    bSelected.state = IconState::Selected;
    bSelected.bounds = {15, 0, 35, 20};
    EXPECT_EQ(tracker.Update({a, bSelected}), (std::vector<Rect>{b.bounds, bSelected.bounds}));
    // a goes away, c arrives.
    IconLook c{3, 0, IconState::Normal, {40, 0, 50, 10}, {}, {}, {}};
    EXPECT_EQ(tracker.Update({bSelected, c}), (std::vector<Rect>{c.bounds, a.bounds}));
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

TEST(IconAreaMemo, GivesBackAnAreaOnlyForTheSameLooks)
{
    IconAreaMemo memo(2, 100);
    PixelBuffer layer(20, 20, PixelRgb(1, 2, 3));
    const Rect area{2, 2, 10, 10};
    std::vector<IconLook> looks{{7, 0, IconState::Normal, {0, 0, 5, 5}, {}, {}, {}}};
    EXPECT_EQ(memo.Find(0, area, looks).bits, nullptr);
    memo.Store(0, area, looks, layer.Span());
    const PixelSpan hit = memo.Find(0, area, looks);
    ASSERT_NE(hit.bits, nullptr);
    EXPECT_EQ(hit.width, 8);
    EXPECT_EQ(hit.Row(7)[7], PixelRgb(1, 2, 3));

    std::vector<IconLook> selected = looks;
    selected[0].state = IconState::Selected;
    EXPECT_EQ(memo.Find(0, area, selected).bits, nullptr);
    EXPECT_EQ(memo.Find(1, area, looks).bits, nullptr);            // another page
    EXPECT_EQ(memo.Find(0, {2, 2, 10, 11}, looks).bits, nullptr);  // another area

    // Full: the least recently used goes; too large: not kept.
    memo.Store(0, {0, 0, 5, 5}, selected, layer.Span());
    (void)memo.Find(0, area, looks);
    memo.Store(1, area, looks, layer.Span());
    EXPECT_NE(memo.Find(0, area, looks).bits, nullptr);
    EXPECT_EQ(memo.Find(0, {0, 0, 5, 5}, selected).bits, nullptr);
    memo.Store(0, {0, 0, 20, 20}, looks, layer.Span());
    EXPECT_EQ(memo.Find(0, {0, 0, 20, 20}, looks).bits, nullptr);
}

}  // namespace
}  // namespace lumora
