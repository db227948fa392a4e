// The drawer: geometry, slide ticks, dragging by the handle and the hover
// highlight, as event streams.
#include "shortcut/drawer_slide.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora {
namespace {

DrawerGeometry Demo()
{
    DrawerGeometry g;
    g.screenWidth = 1024;
    g.screenHeight = 600;
    g.titleHeight = 34;
    g.handleWidth = 30;
    g.handleHeight = 140;
    g.barWidth = 480;
    return g;
}

TEST(DrawerGeometry, HangsBelowTheTitleBarWithOnlyTheHandleShowing)
{
    const DrawerGeometry g = Demo();
    EXPECT_EQ(g.ClosedRect(), (Rect{994, 34, 2018, 600}));
    EXPECT_EQ(g.HandleTop(), 213);  // (600 - 140 - 34) / 2
    EXPECT_EQ(g.HandleRect(), (Rect{0, 213, 30, 353}));
    EXPECT_EQ(g.DockRect(), (Rect{30, 0, 1024, 566}));
    const auto shape = g.Shape();
    const std::vector<std::pair<int, int>> points(
        {{0, 213}, {30, 213}, {30, 0}, {510, 0}, {510, 600}, {30, 600}, {30, 353}, {0, 353}});
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_EQ(std::make_pair(shape[i].x, shape[i].y), points[i]) << i;
}

// Ticks until the timer stops; the left edges after each tick.
std::vector<int> Slide(DrawerSlide& d, DrawerSlide::Tick* last = nullptr)
{
    std::vector<int> lefts;
    for (int guard = 0; guard < 100; ++guard) {
        const DrawerSlide::Tick t = d.Step(30);
        lefts.push_back(d.SlideRect().left);
        EXPECT_EQ(d.SlideRect().Width(), 1024);
        if (t.stopTimer) {
            if (last)
                *last = t;
            return lefts;
        }
    }
    ADD_FAILURE() << "the slide never ended";
    return lefts;
}

TEST(DrawerSlide, TapOpensInThirteenTicksAndClosesInThree)
{
    DrawerSlide d;
    d.SetSlideRect(Demo().ClosedRect());
    EXPECT_EQ(d.GripRect(), (Rect{0, 0, 50, 600}));

    d.Press({10, 250});
    ASSERT_TRUE(d.Release({10, 250}));
    EXPECT_TRUE(d.IsOpen());
    DrawerSlide::Tick end;
    const std::vector<int> in = Slide(d, &end);
    ASSERT_EQ(in.size(), 13u);
    EXPECT_EQ(in.front(), 914);
    EXPECT_EQ(in[11], 34);
    EXPECT_EQ(in.back(), 0);
    EXPECT_TRUE(end.activateDrawer);
    EXPECT_FALSE(end.activateMain);

    d.Press({10, 250});
    ASSERT_TRUE(d.Release({10, 250}));
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(Slide(d, &end), (std::vector<int>{350, 700, 994}));
    EXPECT_TRUE(end.activateMain);
    EXPECT_FALSE(end.activateDrawer);
}

TEST(DrawerSlide, ClosingStopsShortOfASpeedAwayFromTheEdge)
{
    DrawerSlide d;
    d.SetSlideRect({300, 34, 1324, 600});
    // 650 left 344 to go: on; 1000 passes 994: stop there.
    EXPECT_EQ(Slide(d), (std::vector<int>{650, 994}));
    // From 530, 880 lies 114 short of 994, less than the speed: stop at the edge.
    d.SetSlideRect({530, 34, 1554, 600});
    EXPECT_EQ(Slide(d), (std::vector<int>{994}));
}

TEST(DrawerSlide, DragKeepsTheLeftEdgeWithinZeroAndWidthLessFifty)
{
    DrawerSlide d;
    d.SetSlideRect(Demo().ClosedRect());
    d.Press({15, 250});
    const struct {
        int x, left;
    } steps[] = {{-85, 894}, {-1000, 0}, {15, 0}, {2000, 974}, {-15, 944}};
    for (const auto& s : steps) {
        ASSERT_TRUE(d.DragTo({s.x, 250}));
        EXPECT_EQ(d.SlideRect().left, s.left) << s.x;
        EXPECT_EQ(d.SlideRect().right, s.left + 1024);
    }
    // Released outside the grip: it stays where it was dropped, not toggled.
    EXPECT_FALSE(d.Release({120, 250}));
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.SlideRect().left, 944);
    EXPECT_FALSE(d.DragTo({0, 0}));
    // The next tap toggles from the last target state, and the slide starts
    // where the drag left it.
    d.Press({10, 250});
    ASSERT_TRUE(d.Release({10, 250}));
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(Slide(d).front(), 864);
}

TEST(DrawerSlide, HoverLightsTheHandleUntilThePointerLeavesIt)
{
    DrawerSlide d;
    d.SetSlideRect(Demo().ClosedRect());
    const Rect handle = Demo().HandleRect();
    DrawerSlide::Hover h = d.HoverAt({10, 250}, handle);
    EXPECT_TRUE(h.capture && h.invalidateHandle && !h.release);
    EXPECT_TRUE(d.IsHover());
    h = d.HoverAt({20, 260}, handle);
    EXPECT_FALSE(h.capture || h.release || h.invalidateHandle);
    h = d.HoverAt({40, 260}, handle);
    EXPECT_TRUE(h.release && h.invalidateHandle && !h.capture);
    EXPECT_FALSE(d.IsHover());
    // A drag changes no highlight; its release clears it.
    (void)d.HoverAt({10, 250}, handle);
    d.Press({10, 250});
    h = d.HoverAt({400, 250}, handle);
    EXPECT_FALSE(h.capture || h.release || h.invalidateHandle);
    (void)d.Release({10, 250});
    EXPECT_FALSE(d.IsHover());
}

TEST(DrawerSlide, LosingTheCaptureEndsADragAsTheReleaseUnderThePointerWould)
{
    // Pressed at x 15 of the closed drawer, then moved to these client x
    // (each seen before the drawer follows it).
    const struct {
        std::vector<int> moves;
        bool toggles;
    } cases[] = {{{-85, -300}, true}, {{-1000}, false}, {{-1000, 100}, true}, {{}, true}};
    for (const auto& c : cases) {
        DrawerSlide lost, released;
        for (DrawerSlide* d : {&lost, &released}) {
            d->SetSlideRect(Demo().ClosedRect());
            d->Press({15, 250});
        }
        int screenX = Demo().ClosedRect().left + 15;
        for (int x : c.moves) {
            screenX = lost.SlideRect().left + x;
            (void)lost.DragTo({x, 250});
            (void)released.DragTo({x, 250});
        }
        // The real release would arrive in the drawer's coordinates as it now stands.
        const bool toggled = released.Release({screenX - released.SlideRect().left, 250});
        const DrawerSlide::Lost l = lost.CaptureLost();
        EXPECT_EQ(l.toggle, c.toggles) << c.moves.size();
        EXPECT_EQ(l.toggle, toggled);
        EXPECT_TRUE(l.freeCursor && l.invalidateHandle);
        EXPECT_FALSE(lost.IsDragging());
        EXPECT_EQ(lost.IsOpen(), released.IsOpen());
        EXPECT_FALSE(lost.DragTo({0, 250})) << "later moves no longer drag";
    }

    // Hovering: the highlight goes out; nothing else.
    DrawerSlide d;
    d.SetSlideRect(Demo().ClosedRect());
    (void)d.HoverAt({10, 250}, Demo().HandleRect());
    DrawerSlide::Lost l = d.CaptureLost();
    EXPECT_TRUE(l.invalidateHandle && !l.toggle && !l.freeCursor);
    EXPECT_FALSE(d.IsHover());
    l = d.CaptureLost();
    EXPECT_FALSE(l.invalidateHandle || l.toggle || l.freeCursor) << "our own release comes after the state is clear";
}

TEST(DrawerSlide, ACloseRequestSlidesItShutWhereverItStands)
{
    DrawerSlide d;
    d.SetSlideRect(Demo().ClosedRect());
    EXPECT_FALSE(d.RequestClose(30)) << "already shut";

    d.Press({10, 250});
    ASSERT_TRUE(d.Release({10, 250}));
    (void)Slide(d);
    ASSERT_EQ(d.SlideRect().left, 0);
    EXPECT_TRUE(d.RequestClose(30));
    EXPECT_FALSE(d.IsOpen());
    DrawerSlide::Tick end;
    EXPECT_EQ(Slide(d, &end), (std::vector<int>{350, 700, 994}));
    EXPECT_TRUE(end.activateMain);

    // Dragged half open by hand, still held.
    d.Press({15, 250});
    (void)d.DragTo({-485, 250});
    EXPECT_TRUE(d.RequestClose(30));
    EXPECT_FALSE(d.IsDragging());
    EXPECT_EQ(Slide(d).back(), 994);
    // The handle still opens it.
    d.Press({10, 250});
    EXPECT_TRUE(d.Release({10, 250}));
    EXPECT_TRUE(d.IsOpen());
}

}  // namespace
}  // namespace lumora
