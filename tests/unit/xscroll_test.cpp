/*
 * Drives the scroll bar's core without a window: a fake host records what the core asks for, keeps
 * its timers and runs them on a virtual clock in milliseconds. Bar ties the two together, lays out
 * the bar and feeds it presses, moves and releases, setting the host's cursor first, because timer
 * ticks are handed that cursor and not the last mouse message. The tests then compare the notes,
 * the thumb's edge and the stored position. Time moves only in RunUntil, so notes made without it
 * carry time 0.
 */
#include "status/xscroll_core.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace lumora;

namespace {

struct Note {
    int time;
    int code;
    int pos;
    bool operator==(const Note& o) const { return time == o.time && code == o.code && pos == o.pos; }
};

std::ostream& operator<<(std::ostream& os, const Note& n)
{
    return os << "{t=" << n.time << " code=" << n.code << " pos=" << n.pos << "}";
}

// Records what the bar asks for and runs its timers on a virtual clock, the
// way the platform's timers behave: setting a running id restarts it.
class FakeHost : public IXScrollHost {
public:
    void Notify(int code, int pos) override { notes.push_back({now, code, pos}); }
    void SetTimer(int id, int periodMs) override { timers[id] = {periodMs, now + periodMs}; }
    void KillTimer(int id) override { timers.erase(id); }
    void Invalidate() override { invalidations++; }
    void Repaint() override { bar->UpdateThumbRect(); }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void TakeFocus() override { focused = true; }
    void ShowArrowCursor() override { arrowCursorShown++; }

    // Delivers every timer tick due up to `until`, in time order.
    void RunUntil(int until)
    {
        for (;;) {
            // id 0 stands for no timer due, so real ids must not be 0. Starting from until + 1
            // lets a tick at exactly until through; with equal due times the lower id goes first,
            // as the map is in id order and the test is a strict less-than.
            int id = 0, due = until + 1;
            for (auto& [tid, t] : timers)
                if (t.due < due)
                    id = tid, due = t.due;
            if (id == 0)
                break;
            now = due;
            // The next due time is set before the call: Timer may kill or restart timers, and
            // writing it afterwards would bring a killed one back.
            timers[id].due = now + timers[id].period;
            bar->Timer(id, cursor, window);
        }
        now = until;
    }

    struct Timer {
        int period;
        int due;
    };
    XScrollCore* bar = nullptr;
    std::map<int, Timer> timers;
    std::vector<Note> notes;
    int now = 0;
    int invalidations = 0;
    int arrowCursorShown = 0;
    bool captured = false;
    bool focused = false;
    Point cursor;
    Rect window;
};

// A bar as the pop-up makes it: 25 x 12 thumb bitmaps; horizontal 200 x 16 unless said.
struct Bar {
    explicit Bar(int range, bool horizontal = true, int length = 200) : core(host)
    {
        // The host needs its way back to the core before Layout and the setters, since Repaint
        // goes through this pointer.
        host.bar = &core;
        core.m_bHorizontal = horizontal;
        const Rect client = horizontal ? Rect{0, 0, length, 16} : Rect{0, 0, 16, length};
        host.window = client;
        core.Layout(25, 12, client);
        core.SetRange(0, range);
        core.SetPos(0);
    }
    void Down(int x, int y = 8)
    {
        host.cursor = {x, y};
        core.ButtonDown({x, y});
    }
    void Move(int x, int y = 8)
    {
        host.cursor = {x, y};
        core.MouseMove({x, y});
    }
    void Up(int x, int y = 8)
    {
        host.cursor = {x, y};
        core.ButtonUp({x, y});
    }

    FakeHost host;
    XScrollCore core;
};

TEST(XScrollGeometry, PositionPlacesThumb)
{
    // Edge 88 in the 65535 row: 32768 x 125 / 65535 is just over 62.5 and rounds to 63, plus 25
    // for the left arrow.
    struct Case {
        bool horizontal;
        int range, pos, edge;
    } cases[] = {
        {true, 10, 4, 75},                              // travel 125: 4 x 12.5 + 25
        {true, 10, 0, 25},        {true, 10, 10, 150},  // last place: length - 2 thumbs
        {true, 10, 25, 150},                            // beyond the span: kept inside the channel
        {true, 10, -3, 25},       {true, 0, 3, 25},     // span 0: first place
        {true, 65535, 32768, 88}, {false, 10, 4, 78},   // vertical: thumb length 12, travel 164, 65.6 rounds to 66
    };
    for (const Case& c : cases) {
        Bar bar(c.range, c.horizontal);
        bar.core.SetPos(c.pos);
        EXPECT_EQ(c.horizontal ? bar.core.m_nThumbLeft : bar.core.m_nThumbTop, c.edge)
            << "range " << c.range << " pos " << c.pos;
        EXPECT_EQ(bar.core.GetPos(), c.pos) << "the position is stored unclamped";
    }
}

TEST(XScrollGeometry, RangeIsASpanFromZero)
{
    // The order and the offset of the limits are dropped: 5 to 15 gives a span of 10 with
    // positions 0 to 10, not 5 to 15.
    for (auto [lo, hi] : {std::pair{10, 0}, {0, 10}, {5, 15}}) {
        Bar bar(0);
        bar.core.SetRange(lo, hi);
        EXPECT_EQ(bar.core.m_nRange, 10);
        // The press puts the thumb's centre at 174: edge 174 - 12 = 162, held back at 150, the
        // last place.
        bar.Down(199 - 25);  // channel's far end
        bar.Up(199 - 25);
        EXPECT_EQ(bar.core.GetPos(), 10);
        bar.Down(26);
        bar.Up(26);
        EXPECT_EQ(bar.core.GetPos(), 0);
    }
}

TEST(XScrollGeometry, BarWithoutTravelStaysAtZero)
{
    Bar bar(10, true, 70);  // shorter than three thumbs
    bar.core.SetPos(5);
    EXPECT_EQ(bar.core.m_nThumbLeft, 25);
    // Travel is 70 - 3 x 25 = -5, nothing to divide by, so ThumbToPos must give 0 even with the
    // thumb moved by hand.
    bar.core.m_nThumbLeft = 40;
    bar.core.ThumbToPos();
    EXPECT_EQ(bar.core.GetPos(), 0);
}

TEST(XScrollSteps, StepsAndKeys)
{
    // A big step is 5000 and is cut at both ends: 60535 + 5000 lands exactly on 65535, while 60536
    // would pass it. Home and End report the line step code of their direction.
    struct Case {
        int range;
        bool big;
        int from;
        int key;
        int pos;
        int code;
    } cases[] = {
        {10, false, 4, XVK_RIGHT, 5, XSB_LINERIGHT},
        {10, false, 10, XVK_RIGHT, 10, XSB_LINERIGHT},  // at the span: still reported
        {10, false, 0, XVK_LEFT, 0, XSB_LINELEFT},
        {10, false, 7, XVK_HOME, 0, XSB_LINELEFT},
        {10, false, 3, XVK_END, 10, XSB_LINERIGHT},
        {65535, true, 3000, XVK_LEFT, 0, XSB_LINELEFT},
        {65535, true, 9000, XVK_LEFT, 4000, XSB_LINELEFT},
        {65535, true, 60536, XVK_RIGHT, 65535, XSB_LINERIGHT},
        {65535, true, 65000, XVK_RIGHT, 65535, XSB_LINERIGHT},
        {65535, true, 60535, XVK_RIGHT, 65535, XSB_LINERIGHT},
        {65535, true, 60000, XVK_RIGHT, 65000, XSB_LINERIGHT},
        {65535, true, 0, XVK_END, 65535, XSB_LINERIGHT},
        {65535, true, 80000, XVK_RIGHT, 65535, XSB_LINERIGHT},  // beyond the span falls back to it
    };
    for (const Case& c : cases) {
        Bar bar(c.range);
        bar.core.m_bBigStep = c.big;
        bar.core.SetPos(c.from);
        EXPECT_TRUE(bar.core.KeyDown(c.key));
        EXPECT_EQ(bar.core.GetPos(), c.pos) << "from " << c.from << " key " << c.key;
        // SetPos sends no note, so the single note is the key's, even where the position did not
        // change.
        ASSERT_EQ(bar.host.notes.size(), 1u);
        EXPECT_EQ(bar.host.notes[0].code, c.code);
    }
}

TEST(XScrollSteps, VerticalBarIgnoresBigStepsAndSideKeys)
{
    Bar bar(65535, false);
    bar.core.m_bBigStep = true;
    bar.core.SetPos(3000);
    EXPECT_FALSE(bar.core.KeyDown(XVK_LEFT));
    EXPECT_TRUE(bar.core.KeyDown(XVK_UP));
    EXPECT_EQ(bar.core.GetPos(), 2999);
    EXPECT_TRUE(bar.core.KeyDown(XVK_DOWN));
    EXPECT_EQ(bar.core.GetPos(), 3000);
    EXPECT_FALSE(Bar(10).core.KeyDown(XVK_UP));
}

TEST(XScrollNotify, WParamCarriesLow16BitsOfPosition)
{
    // The code is the low word, the position the high one. 70000 does not fit 16 bits and is cut
    // to 70000 - 65536 = 4464, so on a long bar the full position has to come from the control.
    EXPECT_EQ(ScrollWParam(XSB_THUMBTRACK, 4), 0x00040005u);
    EXPECT_EQ(ScrollWParam(XSB_THUMBTRACK, 70000), (uint32_t(70000 & 0xFFFF) << 16) | 5u);
    EXPECT_EQ(ScrollWParam(XSB_LINERIGHT, 0), 1u);

    Bar bar(100000);
    bar.Down(199 - 25);
    EXPECT_EQ(bar.host.notes.back().pos, 100000);  // the control reports it whole; the wParam cuts it
    EXPECT_EQ(bar.core.GetPos(), 100000);
}

TEST(XScrollMouse, ChannelClickJumpsThumbCentre)
{
    Bar bar(10);
    bar.Down(100);
    // Thumb edge 88: (88 - 25) x 10 / 125 = 5.04.
    EXPECT_EQ(bar.host.notes, (std::vector<Note>{{0, XSB_THUMBTRACK, 5}}));
    EXPECT_EQ(bar.core.m_nThumbLeft, 88);
    EXPECT_TRUE(bar.host.captured);
    EXPECT_TRUE(bar.host.focused);
    bar.Up(100);
    EXPECT_EQ(bar.core.m_nThumbLeft, 88) << "snapped to position 5: 5 x 12.5 + 25 rounds to 88";
    EXPECT_FALSE(bar.host.captured);
    // The release snaps the thumb but reports nothing; the one note is from the press.
    EXPECT_EQ(bar.host.notes.size(), 1u);

    Bar empty(0);
    empty.Down(120);
    EXPECT_EQ(empty.host.notes, (std::vector<Note>{{0, XSB_THUMBTRACK, 0}}));
    EXPECT_EQ(empty.core.m_rectThumb, kUnsetRect) << "nothing to hit at span 0";
}

TEST(XScrollMouse, DragReportsEveryMoveAndSnapsOnRelease)
{
    Bar bar(10);
    bar.Down(30);  // on the thumb at 25..50
    EXPECT_TRUE(bar.core.m_bThumbPressed);
    EXPECT_TRUE(bar.host.notes.empty());
    // The thumb's centre goes to the pointer and the grab point is not kept: at 100 the edge is
    // 88, at 140 it is 128, and (128 - 25) x 10 / 125 = 8.24 gives 8. At 400 the edge is held at
    // 150, position 10.
    bar.Move(100);
    bar.Move(140);
    bar.Move(400);  // far beyond the bar, captured
    EXPECT_EQ(bar.host.notes,
              (std::vector<Note>{{0, XSB_THUMBTRACK, 5}, {0, XSB_THUMBTRACK, 8}, {0, XSB_THUMBTRACK, 10}}));
    bar.Move(140);
    EXPECT_EQ(bar.core.m_nThumbLeft, 128);
    bar.Up(140);
    EXPECT_EQ(bar.core.m_nThumbLeft, 125);  // position 8
    EXPECT_FALSE(bar.core.m_bDragging);
    EXPECT_FALSE(bar.core.m_bThumbPressed);
    // The pointer at 140 is still on the snapped thumb, 125 to 150, so the hover is on and its
    // watch timer runs.
    EXPECT_TRUE(bar.core.m_bThumbHover);
    EXPECT_EQ(bar.host.timers.count(TIMER_THUMB_HOVER), 1u);
}

struct RepeatCase {
    const char* name;
    bool horizontal;
    int releaseAt;
    int leaveAt;  // 0: the pointer stays on the arrow
    std::vector<int> stepTimes;
};

class XScrollRepeat : public testing::TestWithParam<RepeatCase> {};

TEST_P(XScrollRepeat, HeldArrowSteps)
{
    const RepeatCase& c = GetParam();
    Bar bar(100, c.horizontal);
    bar.core.SetPos(50);
    const Point arrow = c.horizontal ? Point{190, 8} : Point{8, 190};
    bar.host.cursor = arrow;
    bar.core.ButtonDown(arrow);
    if (c.leaveAt) {
        bar.host.RunUntil(c.leaveAt);
        bar.host.cursor = {arrow.x + 300, arrow.y};
        bar.core.MouseMove(bar.host.cursor);
    }
    bar.host.RunUntil(c.releaseAt);
    bar.core.ButtonUp(bar.host.cursor);
    // Half a second more with the button up would show a timer left running as extra steps.
    bar.host.RunUntil(c.releaseAt + 500);

    std::vector<int> times;
    for (const Note& n : bar.host.notes) {
        EXPECT_EQ(n.code, XSB_LINERIGHT);
        times.push_back(n.time);
    }
    EXPECT_EQ(times, c.stepTimes);
    EXPECT_EQ(bar.core.GetPos(), 50 + static_cast<int>(c.stepTimes.size()));
    EXPECT_FALSE(bar.core.AnyArrowPressed());
    EXPECT_EQ(bar.host.timers.count(TIMER_REPEAT) + bar.host.timers.count(TIMER_DELAY), 0u);
}

// Times count from the press. Releasing on the arrow adds a step of its own, hence 420, and hence
// 300 twice in the vertical case, where tick and release coincide. After leaving at 320 the tick
// at 350 still steps and ends the repeat; the release off the arrow adds none.
INSTANTIATE_TEST_SUITE_P(Timing, XScrollRepeat,
                         testing::Values(RepeatCase{"QuickClickStepsOnRelease", true, 120, 0, {120}},
                                         RepeatCase{"ReleasedJustBeforeFirstTick", true, 249, 0, {249}},
                                         RepeatCase{
                                             "HeldStepsAfterDelayThenEvery50", true, 420, 0, {250, 300, 350, 400, 420}},
                                         RepeatCase{"LeavingStopsAtNextTick", true, 600, 320, {250, 300, 350}},
                                         RepeatCase{"VerticalDelayIs150", false, 300, 0, {200, 250, 300, 300}}),
                         [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST(XScrollHover, WatchesEndWhenPointerLeaves)
{
    Bar bar(10);
    bar.Move(30);  // over the thumb (25..50)
    EXPECT_TRUE(bar.core.m_bThumbHover);
    bar.Move(8);  // over the left arrow; the thumb watch still runs
    EXPECT_TRUE(bar.core.m_bLeftHover);
    EXPECT_FALSE(bar.core.m_bThumbHover);
    // The cursor moves with no mouse message to the bar, so the watch timers alone must find out
    // that the pointer has gone.
    bar.host.cursor = {100, 8};
    bar.host.RunUntil(200);
    EXPECT_FALSE(bar.core.AnyArrowHover());
    EXPECT_TRUE(bar.host.timers.empty());
    EXPECT_EQ(bar.host.arrowCursorShown, 1);

    // The thumb watch keeps the hover while the pointer stays.
    bar.Move(40);
    bar.host.RunUntil(400);
    EXPECT_TRUE(bar.core.m_bThumbHover);
    EXPECT_EQ(bar.host.timers.count(TIMER_THUMB_HOVER), 1u);
}

}  // namespace
