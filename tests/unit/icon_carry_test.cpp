// Moving an icon as event streams: presses, moves, ticks and releases go in
// with their timestamps, and the lift, the drop slot, the places of the other
// icons, the page turns and the end of the carry are checked.
#include "home/icon_carry.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/paging.h"
#include "home/lifted_icon.h"
#include "shortcut/dock_layout.h"

namespace lumora {
namespace {

constexpr int W = 1024;
constexpr int H = 600;

// Three pages are used with the home page in the middle. It holds 18 icons where the outer pages
// hold 24, so tests that cross pages meet both capacities.
PageGeometry Geometry()
{
    PageGeometry g;
    g.clientWidth = W;
    g.clientHeight = H;
    g.pageWidth = W;
    g.homePage = 1;
    g.handleWidth = 20;
    return g;
}

// Carries out the steps the way the view does, and records them.
class Hand {
public:
    Hand(std::vector<int> counts, const ICarryGrid& grid, IconCarry::EdgeMode mode = IconCarry::EdgeMode::TurnPages)
        : counts(std::move(counts)), carry(grid, {W, H}, mode)
    {
    }

    // The carry gets the icon counts at the press. A finished drop is recorded but not applied to
    // them, so a Hand's counts stay as the test set them.
    void Press(Point pt, int page, int index, bool readOnly = false)
    {
        Apply(carry.Press(pt, page, index, readOnly, counts, scroll, now));
    }
    CarryStep Move(Point pt) { return Apply(carry.Move(pt, scroll, now)); }
    CarryStep Tick() { return Apply(carry.Tick(now, scroll, pagesIdle)); }
    CarryStep Release(Point pt) { return Apply(carry.Release(pt, scroll, now)); }
    CarryStep Cancel() { return Apply(carry.Cancel()); }
    // Ticks every period until `until`.
    void TickUntil(uint32_t until)
    {
        // Whole periods are ticked first, then one more tick lands exactly on `until`. When the
        // span is a multiple of the period, that last time is ticked twice: three periods make
        // four ticks, which matters where a tick has an effect of its own, such as scrolling.
        while (now + ICON_CARRY_PERIOD_MS <= until) {
            now += ICON_CARRY_PERIOD_MS;
            Tick();
        }
        now = until;
        Tick();
    }
    void Lift(Point pt, int page, int index)
    {
        Press(pt, page, index);
        TickUntil(now + LIFT_HOLD_MS);
        // A failed ASSERT here returns from Lift alone; the calling test goes on and would report
        // follow-up failures of its own.
        ASSERT_TRUE(carry.IsCarrying());
    }

    // Works like the view's side of the contract: the timer flag follows Start and Stop and keeps
    // its state otherwise, and the scroll asked for is added up so that the next call sees the new
    // offset.
    CarryStep Apply(const CarryStep& step)
    {
        if (step.timer == CarryStep::Timer::Start)
            timer = true;
        if (step.timer == CarryStep::Timer::Stop)
            timer = false;
        if (step.lift)
            ++lifts;
        if (step.turn)
            turns.push_back(step.turn);
        scroll += step.scrollBy;
        if (step.end != CarryStep::End::None)
            ends.push_back(step);
        return step;
    }

    std::vector<int> counts;
    IconCarry carry;
    // The clock is moved by hand, so the holds and dwells do not depend on how fast the test runs.
    uint32_t now = 1000;
    int scroll = 0;
    // Tells Tick whether the page snap has finished; a test clears it to play a snap that is still
    // running.
    bool pagesIdle = true;
    bool timer = false;
    int lifts = 0;
    std::vector<int> turns;
    std::vector<CarryStep> ends;
};

// The middle of slot `slot`'s picture on the window, page `page` shown.
Point SlotCentre(const ICarryGrid& grid, int page, int slot, int scroll = 0)
{
    const Point origin = grid.ClientOrigin(page, slot, scroll);
    // Half of the 60-pixel picture. The caption below it belongs to the slot too, but is left out
    // of this middle.
    return {origin.x + 30, origin.y + 30};
}

TEST(IconCarry, HoldLiftsOnlyAfterTheHoldTimeWithinTheSlop)
{
    const DesktopCarryGrid grid(Geometry(), 3);
    struct Case {
        const char* name;
        std::vector<Point> moves;  // relative to the press, at 100 ms steps
        uint32_t tickAt;           // after the press
        bool readOnly;
        bool lifted;
    };
    // The slop is a round distance of 10 pixels, the limit included: 6 and 8 give 36 + 64 = 100
    // and stay, 8 and 7 give 113 and do not. It is measured from the press, not from the last
    // move: the wobble from 5,5 to -7,7 jumps more than 10 pixels, yet both points lie within the
    // slop.
    const Case cases[] = {
        {"one tick short", {}, LIFT_HOLD_MS - 1, false, false},
        {"on the hold time", {}, LIFT_HOLD_MS, false, true},
        {"10 pixels across stays a hold", {{10, 0}}, LIFT_HOLD_MS, false, true},
        {"6 and 8 is 10 pixels away", {{6, 8}}, LIFT_HOLD_MS, false, true},
        {"11 pixels is a drag", {{11, 0}}, LIFT_HOLD_MS, false, false},
        {"8 and 7 is past the slop", {{8, 7}}, LIFT_HOLD_MS, false, false},
        {"out and back in still gave up", {{0, 11}, {0, 0}}, LIFT_HOLD_MS, false, false},
        {"wobbling inside the slop", {{5, 5}, {-7, 7}, {0, -10}}, LIFT_HOLD_MS, false, true},
        {"read-only never lifts", {}, 2 * LIFT_HOLD_MS, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hand hand({24, 18, 5}, grid);
        const Point press = SlotCentre(grid, 0, 3);
        const uint32_t start = hand.now;
        hand.Press(press, 0, 3, c.readOnly);
        EXPECT_EQ(hand.timer, !c.readOnly);
        for (const Point& d : c.moves) {
            hand.now += 100;
            const CarryStep step = hand.Move({press.x + d.x, press.y + d.y});
            EXPECT_FALSE(step.consumed) << "moves before the lift are the press's own";
        }
        // Set from the press rather than added on, so the 100 ms steps of the moves do not
        // lengthen the hold.
        hand.now = start + c.tickAt;
        hand.Tick();
        EXPECT_EQ(hand.carry.IsCarrying(), c.lifted);
        EXPECT_EQ(hand.lifts, c.lifted ? 1 : 0);
        // The case that ticked one millisecond early is left out, since its hold is still running
        // and a later tick would rightly lift the icon.
        if (!c.lifted && c.tickAt >= LIFT_HOLD_MS) {
            // Whatever kept it down, a tick after that lifts nothing either.
            hand.now += LIFT_HOLD_MS;
            hand.Tick();
            EXPECT_EQ(hand.lifts, 0);
            EXPECT_FALSE(hand.timer);
        }
    }
}

TEST(IconCarry, ReleasesBeforeAndAfterTheHoldWithoutATick)
{
    const DesktopCarryGrid grid(Geometry(), 3);
    // A tap: the release is the press's own.
    Hand tap({24, 18, 5}, grid);
    tap.Press(SlotCentre(grid, 0, 0), 0, 0);
    // One millisecond short of the hold, so this still counts as a tap.
    tap.now += LIFT_HOLD_MS - 1;
    CarryStep step = tap.Release(SlotCentre(grid, 0, 0));
    EXPECT_FALSE(step.consumed);
    EXPECT_FALSE(tap.timer);

    // Held long enough while the tick was late: neither launches nor moves anything.
    Hand late({24, 18, 5}, grid);
    late.Press(SlotCentre(grid, 0, 0), 0, 0);
    late.now += LIFT_HOLD_MS;
    step = late.Release(SlotCentre(grid, 0, 0));
    EXPECT_TRUE(step.consumed);
    // The icon was not lifted, so there is no carry to end: the release is swallowed, but neither
    // a drop nor a put-back is reported.
    EXPECT_TRUE(late.ends.empty());

    // A late tick and a move: the icon lifts, then follows.
    Hand moving({24, 18, 5}, grid);
    moving.Press(SlotCentre(grid, 0, 0), 0, 0);
    moving.now += LIFT_HOLD_MS + 40;
    // Slot 9 is far outside the slop, yet the icon lifts. The elapsed time has to be looked at
    // before the distance, or a late tick would turn a finished hold into a drag.
    step = moving.Move(SlotCentre(grid, 0, 9));
    EXPECT_TRUE(step.lift);
    EXPECT_TRUE(step.consumed);
    EXPECT_EQ(moving.carry.DropIndex(), 9);

    // Timestamps that wrap around keep their difference.
    Hand wrap({24, 18, 5}, grid);
    // This is 256 ms before the 32-bit clock runs over. Subtracting unsigned timestamps still
    // yields the true time held, where comparing against a computed deadline could fail.
    wrap.now = 0xFFFFFF00u;
    wrap.Press(SlotCentre(grid, 0, 0), 0, 0);
    wrap.now += LIFT_HOLD_MS;
    wrap.Tick();
    EXPECT_TRUE(wrap.carry.IsCarrying());
}

TEST(IconCarry, DropIndexForEverySlotOfFullAndPartlyFilledPages)
{
    const DesktopCarryGrid grid(Geometry(), 3);
    struct Case {
        const char* name;
        int page;
        int count;
        int from;
    };
    // Lifting the last icon of a partly filled page is the extreme case: with 7 icons and number 6
    // lifted, slots 6 to 17 all lead back to where it came from.
    const Case cases[] = {
        {"full page", 0, 24, 0},
        {"full page, lifted from the middle", 2, 24, 13},
        {"partly filled", 0, 10, 3},
        {"full home page", 1, 18, 17},
        {"partly filled home page", 1, 7, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> counts{24, 18, 24};
        counts[static_cast<size_t>(c.page)] = c.count;
        const int capacity = grid.Capacity(c.page);
        EXPECT_EQ(capacity, c.page == 1 ? 18 : 24);
        for (int slot = 0; slot < capacity; ++slot) {
            SCOPED_TRACE(slot);
            Hand hand(counts, grid);
            hand.Lift(SlotCentre(grid, c.page, c.from), c.page, c.from);
            // Anywhere on the slot's picture and caption: its four corners too.
            const Point o = grid.ClientOrigin(c.page, slot, 0);
            // With the icon lifted, count - 1 others remain, so the hole can go no further than
            // behind them. For 10 icons a finger on slot 15 gives 9.
            const int expected = std::min(slot, c.count - 1);
            // Picture and caption together cover 60 x 77 pixels, so offsets 59 and 76 are the last
            // ones inside.
            for (const Point pt :
                 {Point{o.x, o.y}, Point{o.x + 59, o.y + 76}, Point{o.x + 59, o.y}, Point{o.x, o.y + 76}}) {
                hand.now += 20;
                hand.Move(pt);
                EXPECT_EQ(hand.carry.DropIndex(), expected);
            }
            hand.now += 20;
            hand.Release(SlotCentre(grid, c.page, slot));
            ASSERT_EQ(hand.ends.size(), 1u);
            const CarryStep& end = hand.ends[0];
            EXPECT_EQ(end.from, (IconSlot{c.page, c.from}));
            // Dropping on the icon's own index must not be reported as a move, even when the
            // finger is over an empty slot further on that was pulled back to that index.
            if (expected == c.from) {
                EXPECT_EQ(end.end, CarryStep::End::PutBack) << "dropped where it was lifted";
            } else {
                EXPECT_EQ(end.end, CarryStep::End::Drop);
                EXPECT_EQ(end.to, (IconSlot{c.page, expected}));
            }
            EXPECT_FALSE(hand.timer);
        }
    }
    // Slot order is the layout's: down the column, then the next column.
    EXPECT_EQ(grid.ClientOrigin(0, 1, 0).x, grid.ClientOrigin(0, 0, 0).x);
    EXPECT_GT(grid.ClientOrigin(0, 1, 0).y, grid.ClientOrigin(0, 0, 0).y);
    // The column break differs by page: slot 4 opens the second column on an outer page, slot 3
    // does so on the home page.
    EXPECT_GT(grid.ClientOrigin(0, 4, 0).x, grid.ClientOrigin(0, 3, 0).x);
    EXPECT_GT(grid.ClientOrigin(1, 3, 0).x, grid.ClientOrigin(1, 2, 0).x);
}

TEST(IconCarry, TheOthersMakeRoomOverAFewTicks)
{
    const DesktopCarryGrid grid(Geometry(), 3);
    Hand hand({24, 18, 24}, grid);
    hand.Lift(SlotCentre(grid, 0, 0), 0, 0);
    // Lifting changes no place: the hole is the icon's own slot.
    for (int k = 0; k < 23; ++k) {
        // PlaceOf numbers the icons that stay behind, without the lifted one. With icon 0 in the
        // air, number k is icon k + 1 and still sits in slot k + 1.
        const Point at = hand.carry.PlaceOf(0, k);
        const Point slot = grid.SlotOrigin(0, k + 1);
        EXPECT_EQ(at.x, slot.x);
        EXPECT_EQ(at.y, slot.y);
    }

    hand.now += 20;
    CarryStep step = hand.Move(SlotCentre(grid, 0, 5));
    EXPECT_TRUE(step.replace);
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(hand.carry.DropIndex(), 5);
    // The list closes up before the hole and stays after it.
    std::vector<Point> last(23);
    for (int k = 0; k < 23; ++k)
        last[static_cast<size_t>(k)] = hand.carry.PlaceOf(0, k);
    for (int tick = 1; tick <= MAKE_ROOM_TICKS; ++tick) {
        hand.now += ICON_CARRY_PERIOD_MS;
        step = hand.Tick();
        EXPECT_TRUE(step.replace);
        // The hole is now at 5, so numbers 0 to 4 each move one slot back while 5 to 22 stay.
        // Number 3 goes from slot 4, the top of the second column, to slot 3 at the foot of the
        // first, so both coordinates have to glide.
        for (int k = 0; k < 5; ++k) {
            const Point at = hand.carry.PlaceOf(0, k);
            const Point from = grid.SlotOrigin(0, k + 1);
            const Point to = grid.SlotOrigin(0, k);
            // Every tick on the way from the old slot to the new one.
            EXPECT_EQ(at.x, from.x + (to.x - from.x) * tick / MAKE_ROOM_TICKS);
            EXPECT_EQ(at.y, from.y + (to.y - from.y) * tick / MAKE_ROOM_TICKS);
            last[static_cast<size_t>(k)] = at;
        }
        for (int k = 5; k < 23; ++k) {
            EXPECT_EQ(hand.carry.PlaceOf(0, k).y, grid.SlotOrigin(0, k + 1).y);
            EXPECT_EQ(hand.carry.PlaceOf(0, k).x, grid.SlotOrigin(0, k + 1).x);
        }
    }
    hand.now += ICON_CARRY_PERIOD_MS;
    // Once the glide is over, a tick must stop asking for the icons to be placed again, though the
    // carry itself goes on.
    EXPECT_FALSE(hand.Tick().replace) << "settled";

    // A change of mind half-way glides on from where the icons show.
    hand.now += 20;
    // The hole moves to 1, which sends number 2 from slot 2 towards slot 3. Two ticks later the
    // hole goes to 9 and number 2 has to turn round on its way.
    hand.Move(SlotCentre(grid, 0, 1));
    hand.now += ICON_CARRY_PERIOD_MS;
    hand.Tick();
    hand.now += ICON_CARRY_PERIOD_MS;
    hand.Tick();
    const Point mid = hand.carry.PlaceOf(0, 2);  // slot 2 going back to slot 3
    hand.now += 20;
    hand.Move(SlotCentre(grid, 0, 9));
    hand.now += ICON_CARRY_PERIOD_MS;
    hand.Tick();
    const Point next = hand.carry.PlaceOf(0, 2);
    const Point home = grid.SlotOrigin(0, 2);
    // The icon may not get further from slot 2 than it was shown before; the extra pixel allows
    // for integer division. A glide restarted from slot 3 would make it jump.
    EXPECT_LE(std::abs(next.y - home.y), std::abs(mid.y - home.y) + 1);
    EXPECT_NE(next.y, grid.SlotOrigin(0, 3).y);
}

TEST(IconCarry, EdgeDwellTurnsPagesWithTheSnap)
{
    const DesktopCarryGrid grid(Geometry(), 3);
    Hand hand({10, 5, 24}, grid);
    hand.Lift(SlotCentre(grid, 0, 2), 0, 2);

    struct Probe {
        int x;
        bool inZone;
    };
    // The right zone starts 40 pixels from the edge.
    for (const Probe& p : {Probe{W - EDGE_ZONE - 1, false}, Probe{W - EDGE_ZONE, true}}) {
        Hand probe({10, 5, 24}, grid);
        probe.Lift(SlotCentre(grid, 0, 2), 0, 2);
        probe.Move({p.x, 300});
        // The 50 ms past the dwell are enough for one turn and too short for a second.
        probe.TickUntil(probe.now + EDGE_DWELL_MS + 50);
        EXPECT_EQ(probe.turns.size(), p.inZone ? 1u : 0u) << p.x;
    }

    hand.Move({W - 10, 300});
    // The dwell counts from the move that entered the zone, so the two checks below sit one
    // millisecond before its end and right on it.
    const uint32_t entered = hand.now;
    hand.TickUntil(entered + EDGE_DWELL_MS - 1);
    EXPECT_TRUE(hand.turns.empty());
    hand.TickUntil(entered + EDGE_DWELL_MS);
    ASSERT_EQ(hand.turns, (std::vector<int>{1}));
    EXPECT_EQ(hand.carry.TargetPage(), 1);
    // The home page has room (5 of 18): the slot under the finger opens.
    EXPECT_FALSE(hand.carry.IsRefused());
    // While the snap runs no page turns, however long the finger stays.
    hand.pagesIdle = false;
    hand.TickUntil(hand.now + 3 * EDGE_DWELL_MS);
    EXPECT_EQ(hand.turns.size(), 1u);
    hand.pagesIdle = true;
    // The dwell ran out during the snap, so the next turn comes as soon as the pages are idle,
    // without a fresh wait.
    hand.TickUntil(hand.now + ICON_CARRY_PERIOD_MS);
    EXPECT_EQ(hand.turns, (std::vector<int>{1, 1})) << "held on, the next page turns";
    EXPECT_EQ(hand.carry.TargetPage(), 2);
    EXPECT_TRUE(hand.carry.IsRefused()) << "page 3 is full";
    hand.TickUntil(hand.now + 3 * EDGE_DWELL_MS);
    EXPECT_EQ(hand.turns.size(), 2u) << "no page past the last";

    // Back by the left zone (39 is in it, 40 is not), then a drop on the home page.
    hand.Move({EDGE_ZONE, 300});
    // Leaving the zone, even by one pixel, ends the dwell: two full dwell times at x = 40 turn
    // nothing.
    hand.TickUntil(hand.now + 2 * EDGE_DWELL_MS);
    EXPECT_EQ(hand.turns.size(), 2u);
    hand.Move({EDGE_ZONE - 1, 300});
    hand.TickUntil(hand.now + EDGE_DWELL_MS);
    EXPECT_EQ(hand.turns, (std::vector<int>{1, 1, -1}));
    hand.Release(SlotCentre(grid, 1, 0));
    ASSERT_EQ(hand.ends.size(), 1u);
    EXPECT_EQ(hand.ends[0].end, CarryStep::End::Drop);
    // The origin stays the page and slot of the lift, however many pages were turned in between.
    // The way here led over page 2, which leaves no trace in the result.
    EXPECT_EQ(hand.ends[0].from, (IconSlot{0, 2}));
    EXPECT_EQ(hand.ends[0].to, (IconSlot{1, 0}));
}

TEST(IconCarry, FullPagesRefuseAndTheirIconsStayPut)
{
    const DesktopCarryGrid grid(Geometry(), 3);
    struct Case {
        const char* name;
        int homeCount;
        bool refused;
    };
    // An icon from another page adds one, so 17 still fits the 18 slots and 18 does not. The count
    // of 20 shows that a page already over its capacity refuses as well, which a test for exact
    // equality would miss.
    for (const Case& c :
         {Case{"18 on the home page", 18, true}, Case{"17 on the home page", 17, false}, Case{"overfull", 20, true}}) {
        SCOPED_TRACE(c.name);
        Hand hand({4, c.homeCount, 24}, grid);
        hand.Lift(SlotCentre(grid, 0, 1), 0, 1);
        hand.Move({W - 1, 200});
        hand.TickUntil(hand.now + EDGE_DWELL_MS);
        ASSERT_EQ(hand.carry.TargetPage(), 1);
        hand.Move(SlotCentre(grid, 1, 0));
        EXPECT_EQ(hand.carry.IsRefused(), c.refused);
        EXPECT_EQ(hand.carry.DropIndex(), c.refused ? -1 : 0);
        // Lets the glide run out, so the places below are final ones and not points on the way.
        hand.TickUntil(hand.now + MAKE_ROOM_TICKS * ICON_CARRY_PERIOD_MS);
        // A refusing page keeps every icon in its slot; one with room opens slot 0.
        const Point first = hand.carry.PlaceOf(1, 0);
        const Point expect = grid.SlotOrigin(1, c.refused ? 0 : 1);
        EXPECT_EQ(first.x, expect.x);
        EXPECT_EQ(first.y, expect.y);
        // The page it left closes up.
        EXPECT_EQ(hand.carry.PlaceOf(0, 1).y, grid.SlotOrigin(0, 1).y);
        // Number 1 of the first page is the former icon 2. It moves up into the gap whether or not
        // the page under the finger accepts the icon, because the hole is no longer on this page.
        hand.Release(SlotCentre(grid, 1, 0));
        ASSERT_EQ(hand.ends.size(), 1u);
        EXPECT_EQ(hand.ends[0].end, c.refused ? CarryStep::End::PutBack : CarryStep::End::Drop);
        EXPECT_EQ(hand.ends[0].from, (IconSlot{0, 1}));
    }
}

TEST(IconCarry, CancelsPutTheIconBack)
{
    const DesktopCarryGrid grid(Geometry(), 3);
    enum Way { LostCapture, SecondFinger, ReleaseInPlace, BackToItsSlot };
    for (Way way : {LostCapture, SecondFinger, ReleaseInPlace, BackToItsSlot}) {
        SCOPED_TRACE(way);
        Hand hand({24, 18, 24}, grid);
        hand.Lift(SlotCentre(grid, 0, 7), 0, 7);
        switch (way) {
        case LostCapture:
            hand.Move(SlotCentre(grid, 0, 20));
            hand.Cancel();
            break;
        case SecondFinger:
            hand.Move(SlotCentre(grid, 0, 20));
            // A second press during a carry ends it and must not begin a hold of its own; the
            // stopped timer below shows that.
            hand.Press(SlotCentre(grid, 0, 2), 0, 2);
            break;
        case ReleaseInPlace:
            // No move comes before this release, so the end has to work from the state the lift
            // left behind.
            hand.Release(SlotCentre(grid, 0, 7));
            break;
        case BackToItsSlot:
            hand.Move(SlotCentre(grid, 0, 20));
            // Five pixels off the middle is still slot 7: the slot decides, not the exact point of
            // the press.
            hand.Move({SlotCentre(grid, 0, 7).x + 5, SlotCentre(grid, 0, 7).y - 5});
            hand.Release({SlotCentre(grid, 0, 7).x + 5, SlotCentre(grid, 0, 7).y - 5});
            break;
        }
        ASSERT_EQ(hand.ends.size(), 1u);
        EXPECT_EQ(hand.ends[0].end, CarryStep::End::PutBack);
        EXPECT_EQ(hand.ends[0].from, (IconSlot{0, 7}));
        EXPECT_TRUE(hand.ends[0].consumed);
        EXPECT_FALSE(hand.carry.IsCarrying());
        EXPECT_FALSE(hand.timer);
        // No page may keep shifted places after the end, or its icons would go on being drawn
        // around a hole that is gone.
        EXPECT_TRUE(hand.carry.PlacedPages().empty());
    }
    // Cancelled while holding: nothing lifts later.
    Hand hand({24, 18, 24}, grid);
    hand.Press(SlotCentre(grid, 0, 7), 0, 7);
    // During the hold nothing has been lifted, so there is nothing to put back and no end is
    // reported.
    EXPECT_TRUE(hand.Cancel().end == CarryStep::End::None);
    hand.TickUntil(hand.now + 2 * LIFT_HOLD_MS);
    EXPECT_EQ(hand.lifts, 0);
}

TEST(IconCarry, TheLiftedPictureKeepsWhereTheFingerHeldIt)
{
    const DesktopCarryGrid grid(Geometry(), 3);
    Hand hand({24, 18, 24}, grid);
    const Point origin = grid.ClientOrigin(2, 5, 0);
    // Pressed 12 to the right of and 40 below the picture's corner. That offset is kept for the
    // whole carry, so the finger at 500,100 puts the corner at 488,60.
    hand.Lift({origin.x + 12, origin.y + 40}, 2, 5);
    EXPECT_EQ(hand.carry.LiftedOrigin().x, origin.x);
    EXPECT_EQ(hand.carry.LiftedOrigin().y, origin.y);
    hand.Move({500, 100});
    EXPECT_EQ(hand.carry.LiftedOrigin().x, 488);
    EXPECT_EQ(hand.carry.LiftedOrigin().y, 60);
}

TEST(IconCarry, TheBarScrollsNearItsEdgesAndDropsInListOrder)
{
    // 566 visible: the bar's row gap is 64, rows 141 apart; 14 icons in 3 rows.
    const int panel = 520;
    // Six icons go to a row, so 14 fill two rows and leave two icons in the third.
    const DockCarryGrid grid(14, panel, 566);
    for (int slot = 0; slot < 14; ++slot) {
        EXPECT_EQ(grid.SlotAt(0, SlotCentre(grid, 0, slot, 0), 0), slot);
        // The slot's point on the window moves up by the offset, and SlotAt has to add the same
        // offset back. Passing different offsets to the two would name another row.
        EXPECT_EQ(grid.SlotAt(0, SlotCentre(grid, 0, slot, 100), 100), slot) << "scrolled by 100";
    }
    EXPECT_EQ(grid.SlotAt(0, {panel - 1, 565}, 200), 13) << "past the last icon: the end of the list";
    EXPECT_EQ(grid.ClientOrigin(0, 1, 0).y, grid.ClientOrigin(0, 0, 0).y) << "rows fill left to right";

    Hand hand({14}, grid, IconCarry::EdgeMode::ScrollList);
    hand.Lift(SlotCentre(grid, 0, 0), 0, 0);
    // The lower zone includes its first pixel, y = 560; the upper one ends at 39, so y = 40
    // further down is already outside.
    hand.Move({200, H - EDGE_ZONE});
    hand.TickUntil(hand.now + 3 * ICON_CARRY_PERIOD_MS);
    // Four steps for three periods, because TickUntil ticks once more at the end; the move into
    // the zone does not scroll by itself.
    EXPECT_EQ(hand.scroll, 4 * EDGE_SCROLL_STEP) << "down, one step a tick";
    hand.Move({200, EDGE_ZONE - 1});
    hand.now += ICON_CARRY_PERIOD_MS;
    hand.Tick();
    EXPECT_EQ(hand.scroll, 3 * EDGE_SCROLL_STEP);
    hand.Move({200, EDGE_ZONE});
    hand.now += ICON_CARRY_PERIOD_MS;
    hand.Tick();
    EXPECT_EQ(hand.scroll, 3 * EDGE_SCROLL_STEP) << "out of the zone";
    EXPECT_TRUE(hand.turns.empty()) << "the bar never turns pages";

    // The target must be worked out with the offset reached by now, since the slots have moved
    // under the finger.
    const Point target = SlotCentre(grid, 0, 9, hand.scroll);
    hand.Move(target);
    hand.Release(target);
    ASSERT_EQ(hand.ends.size(), 1u);
    EXPECT_EQ(hand.ends[0].end, CarryStep::End::Drop);
    EXPECT_EQ(hand.ends[0].to, (IconSlot{0, 9}));
}

TEST(IconCarry, TheLiftedPictureGrowsOverItsShadowAndLeavesTheKeyOut)
{
    constexpr uint32_t key = PixelRgb(204, 204, 204);
    constexpr uint32_t red = PixelRgb(255, 0, 0);
    PixelBuffer picture(2, 2, red);
    picture.Span().Row(0)[1] = key;  // the top-right quarter is background
    // Enlarged from 2 to 4 pixels, each source pixel covers a 2 x 2 block, so the key fills
    // columns 2 and 3 of rows 0 and 1. The extra width makes room for the shadow, which lies
    // LIFTED_SHADOW pixels to the right and down.
    PixelBuffer lifted = MakeLiftedPicture(picture.Span(), false, key, 4);
    ASSERT_EQ(lifted.Width(), 4 + LIFTED_SHADOW);
    const PixelSpan out = lifted.Span();
    EXPECT_EQ(out.Row(0)[0], 0xFF000000u | red);
    EXPECT_EQ(out.Row(3)[3], 0xFF000000u | red);
    EXPECT_EQ(out.Row(1)[3], 0u) << "the key leaves the picture and casts no shadow";
    EXPECT_EQ(out.Row(LIFTED_SHADOW + 3)[LIFTED_SHADOW + 3], LIFTED_SHADOW_ALPHA << 24) << "shadow: black, see-through";
    // Column 2 of row 0 is a key pixel, so its shifted place in the shadow stays empty too: the
    // shadow has the outline of the picture, not of its square.
    EXPECT_EQ(out.Row(LIFTED_SHADOW)[LIFTED_SHADOW + 2], 0u);
    // A picture with its own alpha keeps it, key colour or not.
    PixelBuffer alpha(1, 1, 0x80000000u | PixelRgb(100, 100, 100));
    // The colour comes back as 100,100,100 beside its alpha of 0x80, so it is not scaled by the
    // alpha here.
    EXPECT_EQ(MakeLiftedPicture(alpha.Span(), true, key, 1).Span().Row(0)[0], 0x80000000u | PixelRgb(100, 100, 100));
}

}  // namespace
}  // namespace lumora
