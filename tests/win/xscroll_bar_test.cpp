// The bitmap scroll bar as a real child window under Wine: the notifications
// its parent receives for clicks, holds, drags and keys, and the pixels it paints.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "input_harness.h"
#include "stand_ins.h"
#include "status/xscroll_bar_win.h"
#include "win_test_util.h"

using namespace lumora;

namespace {

using Scroll = test::ScrollRecorder::Scroll;

// The bars' parent, at a fixed place on the screen.
class Parent : public test::ScrollRecorder {
public:
    // A constructor returns nothing, so gtest's ASSERT macros do not compile here; EXPECT_TRUE
    // records a failed creation instead.
    explicit Parent(bool visible = true) : ScrollRecorder(RECT{100, 100, 400, 400}, visible) { EXPECT_TRUE(created); }
};

// Each test gets a new fixture object and so a new bar, while the parent window and its list of
// recorded scrolls are shared. SetUp empties that list, so the counts in a test cover only its own
// input.
class XScrollBarTest : public testing::Test {
protected:
    // One parent for the whole suite: Wine takes a while over each visible top-level window.
    static void SetUpTestSuite() { s_parent = new Parent; }
    static void TearDownTestSuite()
    {
        delete s_parent;
        s_parent = nullptr;
    }
    void SetUp() override { s_parent->scrolls.clear(); }

    // A 200 x 16 horizontal bar at (10, 10) of the parent, or 16 x 200 vertical.
    void Make(int range, DWORD extraStyle = 0)
    {
        // SBS_HORZ is 0 and cannot be tested for, so the absence of SBS_VERT means horizontal.
        const RECT rc = (extraStyle & SBS_VERT) ? RECT{10, 10, 26, 210} : RECT{10, 10, 210, 26};
        // ASSERT_TRUE returns from the function it stands in, so Make has to stay void.
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | extraStyle, parent.GetSafeHwnd(), rc, 1000));
        bar.SetRange(0, range);
        bar.SetPos(0);
        test::Drain(bar.GetSafeHwnd());
    }

    // One tick of the bar's timer `id`, delivered by hand: the timing itself
    // belongs to the core's tests on a virtual clock.
    void Tick(int id) { Input().Tick(static_cast<UINT_PTR>(id)); }

    // Puts the real pointer over a client point of the bar, for the timers that read it.
    void PointAt(int x, int y) { Input().PlaceCursor({x, y}); }

    // Built anew on each call, because the bar has a window handle only after Create.
    test::InputHarness Input() { return test::InputHarness(bar.GetSafeHwnd()); }

    // The bar painted into a bitmap of our own, read back pixel by pixel.
    struct Snapshot {
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ old;
        ~Snapshot()
        {
            // GDI does not delete a bitmap that is still selected into a DC, so the old one goes
            // back first.
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
        COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    };
    std::unique_ptr<Snapshot> Paint()
    {
        HDC screen = GetDC(nullptr);
        auto shot = std::make_unique<Snapshot>();
        shot->dc = CreateCompatibleDC(screen);
        // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap
        // compatible with it would lose the colours. 220 x 220 has room for the bar in either
        // direction.
        shot->bitmap = CreateCompatibleBitmap(screen, 220, 220);
        ReleaseDC(nullptr, screen);
        shot->old = SelectObject(shot->dc, shot->bitmap);
        bar.Redraw(shot->dc);
        return shot;
    }

    static Parent* s_parent;
    // Binds when the fixture is constructed, which gtest does after SetUpTestSuite, so s_parent
    // already points to a window.
    Parent& parent = *s_parent;
    CXScrollBar bar;
};

Parent* XScrollBarTest::s_parent = nullptr;

// The right arrow covers 175..200 of the 200 pixels, so x = 190 hits it. No timer tick is
// delivered, so the single step from 4 to 5 can come only from the release.
TEST_F(XScrollBarTest, QuickArrowClickStepsOnceOnRelease)
{
    Make(10);
    bar.SetPos(4);
    PointAt(190, 8);
    Input().Press({190, 8});
    EXPECT_TRUE(parent.scrolls.empty()) << "nothing while the arrow is down";
    Input().Release({190, 8});
    ASSERT_EQ(parent.scrolls.size(), 1u);
    EXPECT_EQ(parent.scrolls[0].msg, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(parent.scrolls[0].code, static_cast<UINT>(SB_LINERIGHT));
    EXPECT_EQ(parent.scrolls[0].bar, bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetPos(), 5);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), bar.GetSafeHwnd());
}

TEST_F(XScrollBarTest, HeldArrowRepeatsUntilPointerLeaves)
{
    Make(1000);
    PointAt(190, 8);
    Input().Press({190, 8});
    EXPECT_EQ(GetCapture(), bar.GetSafeHwnd());
    EXPECT_TRUE(bar.Core().AnyArrowPressed());
    Tick(TIMER_DELAY);
    // The limit of 10 ticks lets a bar that never repeats fail the assertion below instead of
    // looping forever.
    for (int i = 0; i < 10 && parent.scrolls.size() < 3; ++i)
        Tick(TIMER_REPEAT);
    ASSERT_GE(parent.scrolls.size(), 3u) << "the held arrow repeats on its timer";
    for (const Scroll& s : parent.scrolls)
        EXPECT_EQ(s.code, static_cast<UINT>(SB_LINERIGHT));

    PointAt(260, 8);  // off the bar, still captured
    const size_t atLeave = parent.scrolls.size();
    Tick(TIMER_REPEAT);
    EXPECT_FALSE(bar.Core().AnyArrowPressed()) << "the tick that notices the pointer gone ends the repeat";
    const size_t stopped = parent.scrolls.size();
    EXPECT_LE(stopped - atLeave, 1u) << "at most the tick that noticed";
    Tick(TIMER_REPEAT);
    EXPECT_EQ(parent.scrolls.size(), stopped);
    Input().Release({250, 8});
    EXPECT_EQ(parent.scrolls.size(), stopped) << "released off the arrow: no step";
    // Position started at 0 and each notification stands for one step, so position and count must
    // agree: three notifications mean position 3.
    EXPECT_EQ(bar.GetPos(), static_cast<int>(stopped));
}

TEST_F(XScrollBarTest, ThumbPlaceIsComputedInDoublePrecisionOnEveryArchitecture)
{
    // A travel of 59 (134 - 3 x 25) at span 14: position 7 is 29.5 in double
    // precision, which rounds to 30; the x87 unit's wider product rounds to 29.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, parent.GetSafeHwnd(), RECT{10, 10, 144, 26}, 1000));
    // Half of the span puts the thumb exactly between two pixels, 59 x 7 / 14 = 29.5, where the
    // slightest loss of precision changes the result.
    bar.SetRange(0, 14);
    bar.SetPos(7);
    EXPECT_EQ(bar.Core().m_rectThumb.left, 25 + 30);
}

TEST_F(XScrollBarTest, ChannelClickAndDragTrackThumb)
{
    Make(10);
    PointAt(100, 8);
    Input().Press({100, 8});
    Input().Release({100, 8});
    // The travel is 200 - 3 x 25 = 125. With the thumb centred on the click its left edge is about
    // 63 into the channel, and 63 / 125 x 10 is 5.04, hence position 5.
    ASSERT_EQ(parent.scrolls.size(), 1u);
    EXPECT_EQ(parent.scrolls[0].code, static_cast<UINT>(SB_THUMBTRACK));
    EXPECT_EQ(parent.scrolls[0].pos, 5);

    parent.scrolls.clear();
    Input().Press({95, 8});  // on the thumb (88..113)
    Input().Move({140, 8});
    Input().Move({180, 8});
    Input().Move({30, 8});
    Input().Release({30, 8});
    std::vector<int> positions;
    for (const Scroll& s : parent.scrolls) {
        EXPECT_EQ(s.code, static_cast<UINT>(SB_THUMBTRACK));
        positions.push_back(s.pos);
    }
    // One entry for each move; the press on the thumb and the release at the last point add none.
    // The moves to 180 and 30 would carry the thumb past the ends of its travel, so they give the
    // range's limits, 10 and 0.
    EXPECT_EQ(positions, (std::vector<int>{8, 10, 0}));
    EXPECT_EQ(bar.GetPos(), 0);
}

TEST_F(XScrollBarTest, PositionAbove16BitsReportsLowWord)
{
    Make(100000);
    // Less than half a thumb from the channel's end at 175, so the position is held at the
    // maximum.
    Input().Press({170, 8});  // the channel's far end
    Input().Release({170, 8});
    ASSERT_EQ(parent.scrolls.size(), 1u);
    // The scroll message carries 16 bits of position, here 100000 - 65536 = 34464, while GetPos
    // keeps the full value.
    EXPECT_EQ(parent.scrolls[0].pos, 100000 & 0xFFFF);
    EXPECT_EQ(bar.GetPos(), 100000);
}

TEST_F(XScrollBarTest, KeysStepWhileFocused)
{
    Make(65535);
    bar.SetBigStep(true);
    bar.SetPos(3000);
    EXPECT_FALSE(Input().Key(VK_LEFT)) << "not focused";
    SetFocus(bar.GetSafeHwnd());
    EXPECT_TRUE(Input().Key(VK_LEFT));
    // The big step is at least 3000 at this range, and the result stops at 0 rather than going
    // negative.
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_TRUE(Input().Key(VK_END));
    EXPECT_EQ(bar.GetPos(), 65535);
    EXPECT_FALSE(Input().Key('A'));
    // Only the two handled keys notify; the key sent without focus and the 'A' leave no entry.
    // VK_END is reported as a line step although it jumps to the end.
    ASSERT_EQ(parent.scrolls.size(), 2u);
    EXPECT_EQ(parent.scrolls[0].code, static_cast<UINT>(SB_LINELEFT));
    EXPECT_EQ(parent.scrolls[1].code, static_cast<UINT>(SB_LINERIGHT));
}

TEST_F(XScrollBarTest, VerticalBarReportsVScroll)
{
    Make(10, SBS_VERT);
    PointAt(8, 195);
    Input().Press({8, 195});
    Input().Release({8, 195});
    ASSERT_EQ(parent.scrolls.size(), 1u);
    EXPECT_EQ(parent.scrolls[0].msg, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(parent.scrolls[0].code, static_cast<UINT>(SB_LINEDOWN));
    EXPECT_EQ(bar.GetPos(), 1);
}

TEST_F(XScrollBarTest, NoNotificationOnceNotifyWindowIsGone)
{
    auto owner = std::make_unique<Parent>(false);
    CXScrollBar orphan;
    ASSERT_TRUE(orphan.Create(WS_CHILD | WS_VISIBLE, owner->GetSafeHwnd(), RECT{10, 10, 210, 26}, 1000));
    orphan.SetRange(0, 10);
    // Destroying a window destroys its children too, so the bar must move to the shared parent
    // before its first owner goes.
    SetParent(orphan.GetSafeHwnd(), parent.GetSafeHwnd());
    owner.reset();
    test::InputHarness(orphan.GetSafeHwnd()).Tap({100, 8});
    EXPECT_EQ(orphan.GetPos(), 5) << "the bar still moves";
    // The new parent hears nothing: a change of parent does not redirect the notifications.
    EXPECT_TRUE(parent.scrolls.empty());
}

TEST_F(XScrollBarTest, ColouredBarTintsChannelAndRecoloursThumb)
{
    Make(10);
    bar.SetThumbColor(RGB(255, 150, 45)).SetGreyKey(true);
    bar.SetPos(5);  // thumb 88..113, centre 100; channel 25..175
    // Focus alone gives the thumb its hover colours, so it must be elsewhere while the normal ones
    // are read.
    SetFocus(parent.GetSafeHwnd());
    const ChannelTintSet tints = ChannelTints(RGB(255, 150, 45));
    const COLORREF plain = RGB(0xee, 0xf1, 0xf5);
    {
        auto shot = Paint();
        EXPECT_EQ(shot->At(60, 1), tints.tint92);
        EXPECT_EQ(shot->At(60, 8), tints.tint80);
        // Column 87 is the last before the thumb at 88, so a tint that stopped short would show
        // here.
        EXPECT_EQ(shot->At(87, 8), tints.tint80) << "tinted up to the thumb";
        EXPECT_EQ(shot->At(150, 8), plain);
        EXPECT_EQ(shot->At(93, 8), RGB(255, 150, 45)) << "fill key";
        EXPECT_EQ(shot->At(97, 7), RGB(91, 91, 91)) << "shade key, grey";
        EXPECT_EQ(shot->At(88, 2), tints.tint92) << "key 3: the channel at its start";
        // The thumb's right edge, 113, is exclusive, so 112 is its last column. It lies beyond the
        // centre at 100 and shows the untinted channel's edge colour.
        EXPECT_EQ(shot->At(112, 2), RGB(0xaa, 0xb3, 0xc2)) << "key 4: the channel at its end";
        EXPECT_EQ(shot->At(0, 0), RGB(76, 85, 118)) << "frame";
    }
    SetFocus(bar.GetSafeHwnd());
    auto focused = Paint();
    EXPECT_EQ(focused->At(93, 8), RGB(255, 204, 0)) << "the focus shows the hover look";
}

TEST_F(XScrollBarTest, VerticalColouredBarTintsAboveTheThumb)
{
    Make(10, SBS_VERT);  // 12 x 25 bitmaps: travel 125
    bar.SetThumbColor(RGB(40, 200, 90));
    bar.SetPos(5);  // thumb 88..113, centre 100; channel 25..175
    SetFocus(parent.GetSafeHwnd());
    const ChannelTintSet tints = ChannelTints(RGB(40, 200, 90));
    auto shot = Paint();
    // Here x runs across the bar and y along it: 50 is above the thumb, 150 below it and 95 on it.
    EXPECT_EQ(shot->At(1, 50), tints.tint92);
    EXPECT_EQ(shot->At(8, 50), tints.tint80);
    EXPECT_EQ(shot->At(8, 150), RGB(0xee, 0xf1, 0xf5));
    EXPECT_EQ(shot->At(8, 95), RGB(40, 200, 90));
}

TEST_F(XScrollBarTest, PlainBarHoverFramesAndNoThumbAtSpanZero)
{
    Make(0);
    EXPECT_EQ(bar.Core().m_rectThumb.left, -1);
    // At position 0 a thumb would cover 25..50, so x = 40 shows that none is drawn. The snapshot
    // is a temporary and frees its GDI objects at the end of the statement.
    EXPECT_EQ(Paint()->At(40, 8), RGB(0xee, 0xf1, 0xf5)) << "channel where the thumb would be";

    bar.SetRange(0, 10);
    bar.SetPos(0);
    SetFocus(parent.GetSafeHwnd());
    // The real pointer rests at 150 while the move message below says 5. The message switches the
    // hover on, and the watch, finding the pointer away from the arrow, can then switch it off.
    PointAt(150, 8);
    Input().Move({5, 8});  // over the left arrow
    EXPECT_TRUE(bar.Core().m_bLeftHover);
    const COLORREF highlight = IsVistaOrLater() ? RGB(120, 198, 249) : RGB(249, 189, 73);
    EXPECT_EQ(Paint()->At(1, 5), highlight);
    // Waits for the bar's own timer instead of delivering a tick by hand, so the watch must really
    // have been started.
    ASSERT_TRUE(test::PumpUntil([&] { return !bar.Core().m_bLeftHover; })) << "the hover watch ends it";
    EXPECT_NE(Paint()->At(1, 5), highlight);
}

}  // namespace
