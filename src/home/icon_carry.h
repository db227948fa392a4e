#pragma once
// Moving an icon by touch. A press that holds still on an icon lifts it; the
// lifted icon follows the finger while the others make room at the slot under
// it; near an edge the pages turn (the desktop) or the list scrolls (the bar);
// the release drops it there. Everything is decided here without a window or
// a clock: the view hands in client points, timestamps in milliseconds and
// timer ticks, takes the lifted icon out of its list while it is carried and
// carries out the returned step.
#include <cstdint>
#include <map>
#include <vector>

#include "framework/geometry.h"
#include "home/page_layout.h"

namespace lumora {

// A press lifts its icon after this long without leaving the slop circle.
constexpr uint32_t LIFT_HOLD_MS = 600;
constexpr int LIFT_SLOP = 10;
// A finger this close to the left or right edge for this long turns the page.
constexpr int EDGE_ZONE = 40;
constexpr uint32_t EDGE_DWELL_MS = 500;
// The others move to their new places over this many ticks.
constexpr int MAKE_ROOM_TICKS = 4;
// The carry's timer on the view: the hold, the edge dwell and the animation.
constexpr unsigned TIMER_ICON_CARRY = 4;
constexpr unsigned ICON_CARRY_PERIOD_MS = 15;
// Pixels the bar's list scrolls per tick while the finger is near its top or bottom.
constexpr int EDGE_SCROLL_STEP = 12;

// The slots icons are laid out in: page `page` holds its list in slot order.
class ICarryGrid {
public:
    virtual ~ICarryGrid() = default;
    virtual int PageCount() const = 0;
    // Most icons a page takes from another page.
    virtual int Capacity(int page) const = 0;
    // Top-left corner of the picture of slot `slot` (content coordinates).
    virtual Point SlotOrigin(int page, int slot) const = 0;
    // The same on the window, with page `page` shown at scroll offset `scroll`.
    virtual Point ClientOrigin(int page, int slot, int scroll) const = 0;
    // The slot nearest to client point `pt` with page `page` shown at scroll
    // offset `scroll` (any slot, filled or not; never past the page's last slot).
    virtual int SlotAt(int page, Point pt, int scroll) const = 0;
};

// The desktop's pages: six columns of three rows on the home page and four on
// the others, filled column by column; a page shows at its own boundary.
class DesktopCarryGrid : public ICarryGrid {
public:
    DesktopCarryGrid(const PageGeometry& g, int pageCount) : m_geometry(g), m_nPageCount(pageCount) {}
    int PageCount() const override { return m_nPageCount; }
    int Capacity(int page) const override;
    Point SlotOrigin(int page, int slot) const override;
    Point ClientOrigin(int page, int slot, int scroll) const override;
    int SlotAt(int page, Point pt, int scroll) const override;

private:
    PageGeometry m_geometry;
    int m_nPageCount;
};

// Where an icon is: a page and an index in that page's list.
struct IconSlot {
    int page = -1;
    int index = -1;
    bool operator==(const IconSlot& o) const { return page == o.page && index == o.index; }
    bool operator!=(const IconSlot& o) const { return !(*this == o); }
};

// What the view does after a carry event, in this order.
struct CarryStep {
    enum class Timer { Keep, Start, Stop };
    enum class End {
        None,     // the carry goes on, or there was none
        PutBack,  // the lifted icon goes back to `from`; nothing is written
        Drop,     // the lifted icon goes to `to` (an index in the list without it); save
    };

    Timer timer = Timer::Keep;
    bool lift = false;      // take the icon at `from` out of its list, capture the pointer
    bool moved = false;     // the lifted icon's picture moved: repaint where it was and is
    bool replace = false;   // the other icons' places changed: place them again
    int turn = 0;           // -1 or 1: turn to that neighbour page
    int scrollBy = 0;       // scroll the list by this much (the bar)
    bool consumed = false;  // the message belonged to the carry: no tap, no launch, no drag
    End end = End::None;
    IconSlot from, to;
};

class IconCarry {
public:
    enum class EdgeMode { TurnPages, ScrollList };

    // `clientSize` is the view's client area: the left and right edges turn
    // pages, the top and bottom edges scroll the list.
    IconCarry(const ICarryGrid& grid, Point clientSize, EdgeMode mode);

    bool IsHolding() const { return m_state == State::Holding; }
    bool IsCarrying() const { return m_state == State::Carrying; }
    const IconSlot& From() const { return m_from; }
    // The page the lifted icon is over, and its drop index there (the index
    // in that page's list without the lifted icon); -1 while refused.
    int TargetPage() const { return m_nPage; }
    int DropIndex() const { return m_bRefused ? -1 : m_nHole; }
    bool IsRefused() const { return m_bRefused; }
    // Where the lifted icon's picture has its top-left corner (client coordinates).
    Point LiftedOrigin() const { return {m_ptFinger.x - m_ptGrab.x, m_ptFinger.y - m_ptGrab.y}; }

    // Left press at `pt` on the icon `index` of `page`'s list. `counts` holds
    // the size of every page's list. A read-only icon is not lifted.
    [[nodiscard]] CarryStep Press(Point pt, int page, int index, bool readOnly, const std::vector<int>& counts,
                                  int scroll, uint32_t now);
    [[nodiscard]] CarryStep Move(Point pt, int scroll, uint32_t now);
    // A tick of TIMER_ICON_CARRY. `pagesIdle`: no snap runs, so a page may turn.
    [[nodiscard]] CarryStep Tick(uint32_t now, int scroll, bool pagesIdle);
    [[nodiscard]] CarryStep Release(Point pt, int scroll, uint32_t now);
    // The capture went elsewhere, Esc, a second finger: a carried icon goes back.
    [[nodiscard]] CarryStep Cancel();

    // Pages whose icons are placed by the carry while it runs, and where icon
    // `k` of such a page's list (without the lifted icon) shows now.
    std::vector<int> PlacedPages() const;
    Point PlaceOf(int page, int k) const;

private:
    enum class State { Idle, Holding, Carrying };
    struct Glide {
        Point from, to;
        int step = MAKE_ROOM_TICKS;
    };

    bool HeldLongEnough(uint32_t now) const { return now - m_tPress >= LIFT_HOLD_MS; }
    void Lift(CarryStep& step, uint32_t now);
    // The finger is at `pt`: the drop slot and the edge follow.
    void Follow(CarryStep& step, Point pt, int scroll, uint32_t now);
    void Aim(CarryStep& step, int scroll);
    void Retarget(CarryStep& step);
    int Others(int page) const;
    int EdgeUnder(Point pt) const;
    CarryStep Finish(CarryStep::End end);

    const ICarryGrid& m_grid;
    Point m_clientSize;
    EdgeMode m_mode;
    State m_state = State::Idle;
    Point m_ptPress;
    Point m_ptFinger;
    Point m_ptGrab;
    uint32_t m_tPress = 0;
    IconSlot m_from;
    std::vector<int> m_counts;
    int m_nPage = -1;
    int m_nHole = -1;
    bool m_bRefused = false;
    int m_nEdge = 0;  // -1 left or top, 1 right or bottom, 0 none
    uint32_t m_tEdge = 0;
    std::map<int, std::vector<Glide>> m_glides;
};

}  // namespace lumora
