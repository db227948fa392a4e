// Paging as event streams: presses, moves, releases and ticks go in, and the
// scroll positions, timer and capture that come out are checked.
#include "desktop/paging.h"
#include "home/icon_view_controller.h"
#include "home/tap_launcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora {
namespace {

// Carries out the steps the way the view does, and records them.
class Desk {
public:
    // The desk owns the scroll position: PageScroller is told it with each move, release and tick
    // and answers with a step, so a test can put the pages anywhere by setting this one field.
    Desk(int pageWidth, int pageCount, int position) : pages(pageWidth, pageCount), position(position) {}

    void Press(int x) { Apply(pages.PressEmpty({x, 300})); }
    void Move(int x) { Apply(pages.Move({x, 300}, position)); }
    void Release(int x) { Apply(pages.Release({x, 300}, position)); }
    // Ticks even when the timer flag is off, so a test can step from a position it set by hand.
    PagingStep Tick()
    {
        PagingStep step = pages.Tick(position);
        Apply(step);
        ++ticks;
        return step;
    }
    // Ticks until the timer stops; returns how many ticks moved the pages.
    int RunSnap()
    {
        // A tick that finds the pages already on a boundary stops the timer without scrolling, so
        // it is not counted. The guard turns an endless snap into a failed test instead of a hang.
        int moves = 0;
        for (int guard = 0; timer && guard < 1000; ++guard)
            moves += Tick().scroll ? 1 : 0;
        EXPECT_FALSE(timer) << "the snap never ended";
        return moves;
    }

    // The parts of a step are independent, so one step may scroll, stop the timer and release the
    // capture. The position in it is absolute, not a distance, and Timer::Keep leaves the flag
    // alone.
    void Apply(const PagingStep& step)
    {
        if (step.scroll) {
            position = step.position;
            scrolls.push_back(position);
        }
        if (step.timer == PagingStep::Timer::Start) {
            timer = true;
            ++timerStarts;
        } else if (step.timer == PagingStep::Timer::Stop) {
            timer = false;
        }
        if (step.capture)
            captured = true;
        if (step.releaseCapture)
            captured = false;
    }

    PageScroller pages;
    int position;
    bool timer = false;
    bool captured = false;
    int timerStarts = 0;
    int ticks = 0;
    // Applied positions in order. A dropped move adds nothing, which is how the tests tell a drop
    // from a clamp.
    std::vector<int> scrolls;
};

constexpr int W = 1024;

struct DragCase {
    const char* name;
    int startPage;
    std::vector<int> xs;  // press, moves..., release (the last point is the release)
    bool snaps;
    bool forward;
    int restPage;
};

TEST(Paging, DragsSnapToTheExpectedPage)
{
    // A third of the page decides: 1024 / 3 is 341.3, so 341 springs back and 342 goes on. The
    // distance counts in the drag's own direction: 342 right from page 1 leaves the pages at 682
    // and they run back to 0, while 341 right leaves them at 683 and they return forward to 1024.
    const DragCase cases[] = {
        {"341 left springs back", 1, {600, 259, 259}, true, false, 1},
        {"342 left completes", 1, {600, 258, 258}, true, true, 2},
        {"341 right springs back", 1, {300, 641, 641}, true, true, 1},
        {"342 right completes", 1, {300, 642, 642}, true, false, 0},
        {"back and forth counts the net way", 1, {500, 100, 800, 450, 450}, true, false, 1},
        {"a whole page right rests without a timer", 1, {0, 512, 1024, 1024}, false, false, 0},
        // The release point, not the last move, gives the direction: 400 up but released right of the press.
        {"release point decides the direction", 1, {600, 200, 900}, true, false, 1},
        {"tiny drag springs back", 0, {500, 499, 499}, true, false, 0},
        {"towards the last page: the snap finishes it", 1, {1000, 500, 0, 0}, true, true, 2},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk(W, 3, c.startPage * W);
        desk.Press(c.xs.front());
        EXPECT_TRUE(desk.captured);
        // Only the points between the first and the last are moves. The back-and-forth case goes
        // 1024, 1424, 724, 1074 and is released 50 left of the press, too little to turn the page.
        for (size_t i = 1; i + 1 < c.xs.size(); ++i)
            desk.Move(c.xs[i]);
        desk.Release(c.xs.back());
        EXPECT_FALSE(desk.captured);
        EXPECT_EQ(desk.timer, c.snaps);
        EXPECT_EQ(desk.pages.IsIdle(), !c.snaps);
        if (c.snaps) {
            EXPECT_EQ(desk.pages.SnapsForward(), c.forward);
            desk.RunSnap();
        }
        EXPECT_EQ(desk.position, c.restPage * W);
        EXPECT_TRUE(desk.pages.IsIdle());
    }
}

TEST(Paging, DragStepsLeavingTheRangeAreDroppedWholeAndTheNextIsMeasuredFromTheLastApplied)
{
    Desk desk(W, 3, 0);
    desk.Press(100);
    desk.Move(300);  // would be -200: dropped
    EXPECT_TRUE(desk.scrolls.empty());
    desk.Move(50);  // measured from 100, not 300
    EXPECT_EQ(desk.position, 50);
    desk.Move(120);  // -20: dropped, not clamped to 0
    EXPECT_EQ(desk.position, 50);
    // Still measured from x 50, as the move to 120 was dropped: 50 + 50 - 90 = 10.
    desk.Move(90);
    EXPECT_EQ(desk.position, 10);
    EXPECT_EQ(desk.scrolls, (std::vector<int>{50, 10}));
}

TEST(Paging, DragNeverReachesTheLastPageAndTheSnapFinishesIt)
{
    // 3 * 1024 - 1 - 1024 is the highest position a drag may reach.
    Desk edge(W, 3, W);
    edge.Press(1023);
    edge.Move(0);
    EXPECT_EQ(edge.position, 2 * W - 1);
    Desk past(W, 3, W + 1);
    past.Press(1023);
    past.Move(0);
    EXPECT_EQ(past.position, W + 1) << "a step onto the last page's start is dropped, not clamped";

    // Begun mid-snap, a long drag runs into the limit and stays below it.
    Desk desk(W, 3, W + 100);
    // From 1124, steps of 10 reach 2044 after 92 moves, at x 80. The remaining eight are each
    // measured from there, would give 2054 or more, and are dropped.
    desk.Press(1000);
    for (int x = 990; x >= 0; x -= 10)
        desk.Move(x);
    EXPECT_EQ(desk.position, 2044);
    for (int p : desk.scrolls)
        EXPECT_LT(p, 2 * W);
    desk.Release(0);
    EXPECT_TRUE(desk.pages.SnapsForward());
    desk.RunSnap();
    EXPECT_EQ(desk.position, 2 * W);

    Desk single(W, 1, 0);  // one page: nothing to drag to
    single.Press(500);
    single.Move(400);
    single.Move(600);
    single.Release(600);
    EXPECT_TRUE(single.scrolls.empty());
    EXPECT_FALSE(single.timer);
}

TEST(Paging, EverySnapEndsOnTheBoundaryWithinSevenMovesAtPageWidth1024)
{
    for (bool forward : {true, false}) {
        // r starts at 1 because a tick with the pages on a boundary would end the snap at once.
        for (int r = 1; r < W; ++r) {
            // A page turn whose nudge lands r past the boundary.
            Desk desk(W, 3, 0);
            // The nudge is taken off beforehand so that TurnPage's own step puts the pages at W +
            // r: for r = 5 forward it is given 1019 and answers 1029.
            desk.Apply(desk.pages.TurnPage(forward, W + r + (forward ? -PAGE_NUDGE : PAGE_NUDGE)));
            ASSERT_EQ(desk.position, W + r);
            desk.scrolls.clear();
            const int moves = desk.RunSnap();
            ASSERT_LE(moves, 7) << "r=" << r << " forward=" << forward;
            ASSERT_EQ(desk.position, forward ? 2 * W : W) << "r=" << r;
            for (size_t i = 1; i < desk.scrolls.size(); ++i)
                ASSERT_EQ(desk.scrolls[i] > desk.scrolls[i - 1], forward);
        }
    }
}

TEST(Paging, TickOnABoundaryStopsTheTimerAndEndsTheMessage)
{
    Desk desk(W, 3, W);
    desk.timer = true;
    PagingStep step = desk.Tick();
    EXPECT_FALSE(step.scroll);
    EXPECT_FALSE(step.passOn);
    EXPECT_FALSE(desk.timer);
    EXPECT_TRUE(desk.pages.IsIdle());

    desk.position = W + 5;
    step = desk.Tick();
    EXPECT_TRUE(step.scroll);
    EXPECT_TRUE(step.passOn);
}

TEST(Paging, APressDuringASnapStopsItWhereItIsAndStartsADrag)
{
    Desk desk(W, 3, W);
    desk.Press(900);
    desk.Move(400);  // 500 past: completes forward
    desk.Release(400);
    // The release leaves the pages at 1524 and the two ticks carry them 300 further, to 1824,
    // still short of 2048.
    desk.Tick();
    desk.Tick();
    const int stoppedAt = desk.position;
    ASSERT_EQ(stoppedAt, W + 500 + 300);

    desk.Press(200);  // cut off mid-snap
    EXPECT_FALSE(desk.timer);
    EXPECT_TRUE(desk.pages.IsDragging());
    EXPECT_FALSE(desk.pages.IsIdle()) << "the stopped snap still counts as running until the release";
    // Right presses and arrow keys are still refused while this drag runs.
    EXPECT_EQ(DecideRightPress({false, false, false, false, false}), RightPressAction::Ignore);

    desk.Move(700);  // 500 back, moving right: 724 down from the page above
    EXPECT_EQ(desk.position, stoppedAt - 500);
    // The pages stand at 1324, which is 724 short of 2048 and so more than a third of a page in
    // the direction of this drag: the snap runs back to 1024.
    desk.Release(700);
    EXPECT_TRUE(desk.timer);
    EXPECT_EQ(desk.timerStarts, 2);
    EXPECT_FALSE(desk.pages.SnapsForward());
    desk.RunSnap();
    EXPECT_EQ(desk.position, W);
}

TEST(Paging, GesturesCutOffMidWay)
{
    // A release that never came: the next press starts afresh from its own point.
    Desk lost(W, 3, W);
    // The first drag takes the pages to 1524; the second, measured from x 100, takes them 10 back
    // to 1514. Rightward from 100 they are 534 short of 2048, so they run back; leftward from 800,
    // being 490 past 1024 would have sent them forward.
    lost.Press(800);
    lost.Move(300);
    lost.Press(100);
    lost.Move(110);
    lost.Release(110);
    EXPECT_EQ(lost.position, W + 490);
    // From the first press the finger moved left and the pages would go on.
    EXPECT_FALSE(lost.pages.SnapsForward()) << "the direction counts from the second press";
    lost.RunSnap();
    EXPECT_EQ(lost.position, W);

    // A release without a drag (the press was on an icon) does nothing to the pages.
    Desk icon(W, 3, W);
    PagingStep step = icon.pages.Release({10, 10}, W);
    EXPECT_FALSE(step.scroll || step.releaseCapture || step.timer != PagingStep::Timer::Keep);
    EXPECT_FALSE(icon.pages.Move({500, 10}, W).scroll) << "moves without a drag do not scroll";

    // A drag released exactly where it began mid-snap picks the nearer boundary's rule.
    Desk still(W, 3, W + 200);
    still.Press(500);
    still.Release(500);
    // The pages are 200 past 1024 and 824 short of 2048, so the snap goes back.
    EXPECT_FALSE(still.pages.SnapsForward());
    still.RunSnap();
    EXPECT_EQ(still.position, W);
}

TEST(Paging, LosingTheCaptureMidDragEndsItAsTheReleaseAtTheLastPointWould)
{
    // Dragged to 300, the pages are 500 past page 1 and go on to page 2. At 700 they are 100 past
    // it, at 900 and 1000 they are 100 and 200 short of it, all under a third of a page, so they
    // return.
    struct Case {
        int to;    // the last point the drag reached, pressed at 800
        int page;  // where the snap ends
    } cases[] = {{300, 2}, {700, 1}, {900, 1}, {1000, 1}};
    for (const Case& c : cases) {
        Desk lost(W, 3, W), released(W, 3, W);
        for (Desk* d : {&lost, &released}) {
            d->Press(800);
            d->Move((800 + c.to) / 2);
            d->Move(c.to);
        }
        released.Release(c.to);
        const PagingStep step = lost.pages.CaptureLost(lost.position);
        // The step asks for the capture to be released even though it is already lost; that is
        // what clears the flag here.
        lost.Apply(step);
        EXPECT_FALSE(lost.pages.IsDragging()) << c.to;
        EXPECT_FALSE(lost.captured) << c.to << ": the cursor is freed";
        EXPECT_FALSE(step.passOn);
        EXPECT_EQ(lost.timer, released.timer) << c.to;
        lost.RunSnap();
        released.RunSnap();
        EXPECT_EQ(lost.position, c.page * W) << c.to;
        EXPECT_EQ(lost.position, released.position) << c.to;
    }

    // Without a drag (our own release took the capture back first) nothing happens.
    Desk idle(W, 3, W);
    idle.Press(500);
    idle.Release(500);
    const PagingStep none = idle.pages.CaptureLost(W);
    EXPECT_FALSE(none.scroll || none.releaseCapture || none.timer != PagingStep::Timer::Keep);
}

// One gesture after another: what each press, double-click and release
// lands on, and whether it launches.
TEST(Taps, EachTapOrDoubleTapLaunchesOnce)
{
    const TapLauncher::Icon A = 1, B = 2;
    enum Kind { Press, Dbl, Up, UpOff, Forget };
    struct Event {
        Kind kind;
        TapLauncher::Icon icon;  // Dbl: the icon hit; Up/UpOff: the selection
        bool launches;
    };
    // A double-click launches its icon unless the tap just before already did, and the release
    // that closes it launches nothing. So A tapped and then double-clicked launches once, while a
    // tap on A and a double-click on B launch both. A new press starts afresh, which keeps a lost
    // closing release from swallowing the next tap.
    struct Case {
        const char* name;
        std::vector<Event> events;
    } cases[] = {
        {"tap", {{Press, A, false}, {Up, A, true}}},
        {"tap released off the icon", {{Press, A, false}, {UpOff, A, false}}},
        {"release with nothing selected", {{Press, NO_ICON, false}, {Up, NO_ICON, false}}},
        {"double tap", {{Press, A, false}, {Up, A, true}, {Dbl, A, false}, {Up, A, false}}},
        {"double tap whose first release missed",
         {{Press, A, false}, {UpOff, A, false}, {Dbl, A, true}, {Up, A, false}}},
        {"double tap moving to another icon", {{Press, A, false}, {Up, A, true}, {Dbl, B, true}, {Up, A, false}}},
        {"double tap, then a tap",
         {{Press, A, false}, {Up, A, true}, {Dbl, A, false}, {Up, A, false}, {Press, A, false}, {Up, A, true}}},
        // The double-click's closing release went to the window of the program it started.
        {"double tap whose closing release went elsewhere, then a tap",
         {{Press, A, false}, {Up, A, true}, {Dbl, A, false}, {Press, A, false}, {Up, A, true}}},
        {"double-click on no icon",
         {{Press, NO_ICON, false}, {Up, NO_ICON, false}, {Dbl, NO_ICON, false}, {Up, NO_ICON, false}}},
        {"two taps far apart", {{Press, A, false}, {Up, A, true}, {Press, A, false}, {Up, A, true}}},
        {"a tap launched earlier does not hold back a later double-click's first tap",
         {{Press, A, false}, {Up, A, true}, {Press, B, false}, {Up, B, true}, {Dbl, A, true}, {Up, B, false}}},
        // The launched icon was deleted and a new one took its address between the two presses.
        {"a deleted icon is forgotten",
         {{Press, A, false}, {Up, A, true}, {Forget, B, false}, {Forget, A, false}, {Dbl, A, true}, {Up, A, false}}},
    };
    for (const Case& c : cases) {
        TapLauncher taps;
        int step = 0;
        for (const Event& e : c.events) {
            bool launched = false;
            switch (e.kind) {
            case Press:
                taps.Press();
                break;
            case Dbl:
                launched = taps.DoubleClick(e.icon);
                break;
            case Up:
                launched = taps.Release(e.icon, true);
                break;
            case UpOff:
                launched = taps.Release(e.icon, false);
                break;
            case Forget:
                taps.Forget(e.icon);
                break;
            }
            EXPECT_EQ(launched, e.launches) << c.name << ", event " << step;
            ++step;
        }
    }
}

TEST(Paging, ArrowPageTurnNudgesTenPixelsAndSnaps)
{
    Desk desk(W, 3, W);
    // From 1024 the turn goes to 1034. Without that nudge the pages would still be on a boundary,
    // and the first tick would stop the timer with no page turned.
    desk.Apply(desk.pages.TurnPage(true, desk.position));
    EXPECT_EQ(desk.position, W + PAGE_NUDGE);
    EXPECT_FALSE(desk.pages.IsIdle());
    EXPECT_EQ(desk.RunSnap(), 7);
    EXPECT_EQ(desk.position, 2 * W);

    desk.Apply(desk.pages.TurnPage(false, desk.position));
    EXPECT_EQ(desk.position, 2 * W - PAGE_NUDGE);
    desk.RunSnap();
    EXPECT_EQ(desk.position, W);
}

// index is compared only for Select rows, forward and clear only for TurnPage rows; elsewhere
// their values are fillers.
struct MoveCase {
    const char* name;
    SelectionState state;
    int direction;
    SelectionMove::Kind kind;
    int index;
    bool forward;
    bool clear;
};

TEST(Paging, MoveSelection)
{
    using K = SelectionMove::Kind;
    // Three pages of 1024; the home page (rows 3) holds 7 icons: columns {0,1,2} {3,4,5} {6}.
    auto sel = [](int index, int position = W, int count = 7, int rows = 3) {
        // The defaults are page 1 at rest, seven icons in three rows and a selection. An index of
        // -1 means the selected icon is not on this page.
        return SelectionState{true, position, true, count, rows, true, index};
    };
    // No selection. entry says whether the page has a list at all, which differs from a list with
    // count 0: right on an empty list does nothing, right without a list turns the page.
    auto none = [](bool entry, int count, int position = W) {
        return SelectionState{true, position, entry, count, 3, false, -1};
    };
    // Left and right move by the number of rows: from 4, left gives 1 and right would give 7, past
    // the last index 6, so the page turns. On the last page 20 + 4 = 24 is past 23, and there is
    // no page left to turn to. Up and down move by one in the list, so they cross from column to
    // column. A turn clears the selection if there was one.
    const MoveCase cases[] = {
        {"left a column", sel(4), MOVE_LEFT, K::Select, 1, false, false},
        {"right a column", sel(3), MOVE_RIGHT, K::Select, 6, false, false},
        {"right into a short column turns the page", sel(4), MOVE_RIGHT, K::TurnPage, -1, true, true},
        {"left of the first column turns back", sel(1), MOVE_LEFT, K::TurnPage, -1, false, true},
        {"left of the first column of the first page", sel(1, 0), MOVE_LEFT, K::Nothing, -1, false, false},
        {"last column of the last page", sel(20, 2 * W, 24, 4), MOVE_RIGHT, K::Nothing, -1, false, false},
        {"last column of another page", sel(20, 0, 24, 4), MOVE_RIGHT, K::TurnPage, -1, true, true},
        {"up from a column top to the previous bottom", sel(3), MOVE_UP, K::Select, 2, false, false},
        {"up from the first", sel(0), MOVE_UP, K::Nothing, -1, false, false},
        {"down", sel(2), MOVE_DOWN, K::Select, 3, false, false},
        {"down from the last", sel(6), MOVE_DOWN, K::Nothing, -1, false, false},
        {"selection on another page", sel(-1), MOVE_DOWN, K::Nothing, -1, false, false},
        {"selection but no icons here", SelectionState{true, W, false, 0, 3, true, -1}, MOVE_RIGHT, K::Nothing, -1,
         false, false},
        {"no selection selects the first", none(true, 7), MOVE_UP, K::Select, 0, false, false},
        {"no selection, empty list", none(true, 0), MOVE_RIGHT, K::Nothing, -1, false, false},
        {"no selection, no icons: left turns back", none(false, 0), MOVE_LEFT, K::TurnPage, -1, false, false},
        {"no selection, no icons: right turns on", none(false, 0), MOVE_RIGHT, K::TurnPage, -1, true, false},
        {"no selection, no icons, first page: left", none(false, 0, 0), MOVE_LEFT, K::Nothing, -1, false, false},
        {"no selection, no icons, last page: right", none(false, 0, 2 * W), MOVE_RIGHT, K::Nothing, -1, false, false},
        {"no selection, no icons: down", none(false, 0), MOVE_DOWN, K::Nothing, -1, false, false},
        {"during a snap", SelectionState{false, W + 300, true, 7, 3, true, 3}, MOVE_RIGHT, K::Nothing, -1, false,
         false},
    };
    const PageScroller pages(W, 3);
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SelectionMove move = DecideSelectionMove(pages, c.state, c.direction);
        EXPECT_EQ(move.kind, c.kind);
        if (c.kind == K::Select) {
            EXPECT_EQ(move.index, c.index);
        }
        if (c.kind == K::TurnPage) {
            EXPECT_EQ(move.forward, c.forward);
            EXPECT_EQ(move.clearSelection, c.clear);
        }
    }
}

TEST(Paging, RightPress)
{
    struct Case {
        RightPressState state;
        RightPressAction action;
    };
    using A = RightPressAction;
    // The first flag says the pages are idle, and without it the press is ignored. The rows with
    // two later flags set fix which one wins: third and fourth together give DeleteMenu, fourth
    // and fifth give KeepSelection, and the fifth alone gives ClearOnly.
    const Case cases[] = {
        {{false, false, true, false, false}, A::Ignore},  // a snap runs
        {{true, true, false, false, false}, A::Ignore},   // title bar
        {{true, false, true, true, false}, A::DeleteMenu},
        {{true, false, false, true, true}, A::KeepSelection},  // full page offers no menu
        {{true, false, false, false, true}, A::ClearOnly},     // search-bar picture
        {{true, false, false, false, false}, A::AddMenu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideRightPress(c.state), c.action);
}

TEST(Paging, MenuPlacementFlipsAtTheWallpaperEdges)
{
    struct Case {
        Point pt;
        Rect expected;
    };
    // The menu is 120 by 40 on a wallpaper of 1024 by 600. At x 904 it ends on 1024 and stays; at
    // 905 it would end on 1025, so it goes left of the point, from 785 to 905. At y 561 it would
    // end on 601 and goes above, from 521. Each axis flips on its own, and at 1000, 590 both do.
    const Case cases[] = {
        {{100, 100}, {100, 100, 220, 140}}, {{904, 100}, {904, 100, 1024, 140}},  // touches the edge: stays
        {{905, 100}, {785, 100, 905, 140}}, {{100, 561}, {100, 521, 220, 561}},  {{1000, 590}, {880, 550, 1000, 590}},
    };
    for (const Case& c : cases) {
        const Rect rc = PlaceMenu(c.pt, 120, 40, 1024, 600);
        EXPECT_EQ(rc.left, c.expected.left);
        EXPECT_EQ(rc.top, c.expected.top);
        EXPECT_EQ(rc.right, c.expected.right);
        EXPECT_EQ(rc.bottom, c.expected.bottom);
    }
}

}  // namespace
}  // namespace lumora
