/*
 * Decides how a touched icon is lifted, carried and dropped, and maps desktop slots to points and
 * back. A press moves the state from idle to holding; enough time turns that into carrying, in
 * whichever of Move and Tick notices first. While carrying, both pass through Aim, which finds the
 * drop slot and has Retarget send the other icons gliding when it changes. Release and Cancel end
 * in idle. Page sizes are copied at the press and not refreshed during a carry, so the lists must
 * otherwise stay as they were.
 */
#include "home/icon_carry.h"

#include <algorithm>

namespace lumora {

namespace {

// Rounds down where plain division rounds towards zero: with b = 100, a = -1 gives -1 and a = -101
// gives -2. b must be positive.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

int DesktopCarryGrid::Capacity(int page) const
{
    return RowsOnPage(page, m_geometry.homePage) * PAGE_COLUMNS;
}

Point DesktopCarryGrid::SlotOrigin(int page, int slot) const
{
    const Rect image = LayoutIcon(m_geometry, page, slot).image;
    return {image.left, image.top};
}

Point DesktopCarryGrid::ClientOrigin(int page, int slot, int) const
{
    const Point origin = SlotOrigin(page, slot);
    return {origin.x - page * m_geometry.pageWidth, origin.y};
}

int DesktopCarryGrid::SlotAt(int page, Point pt, int) const
{
    // The page the icon is carried over shows at its boundary, so the point
    // is in page coordinates. Each slot owns its cell and half the gaps around it.
    const IconMetrics& m = m_geometry.metrics;
    const int rows = RowsOnPage(page, m_geometry.homePage);
    const int gap = PageGap(m_geometry);
    const int half = gap / 2;
    // Rows are measured up from the bottom edge: height 600, cells 100 high, gap 20 and four rows
    // give 600 - 110 * 4 = 160.
    const int top = m_geometry.clientHeight - (m.cellHeight + half) * rows;
    const int pitchX = std::max(m.cellWidth + gap, 1);
    const int pitchY = std::max(m.cellHeight + half, 1);
    // With cells 100 wide and gap 20 the pitch is 120 and column 0 starts at 10, so x = 129 is
    // column 0 and x = 130 column 1; a point outside goes to the nearest column.
    const int column = std::clamp(FloorDiv(pt.x - (gap - gap / 2), pitchX), 0, PAGE_COLUMNS - 1);
    const int row = std::clamp(FloorDiv(pt.y - (top - half / 2), pitchY), 0, rows - 1);
    return column * rows + row;
}

IconCarry::IconCarry(const ICarryGrid& grid, Point clientSize, EdgeMode mode)
    : m_grid(grid), m_clientSize(clientSize), m_mode(mode)
{
}

int IconCarry::Others(int page) const
{
    if (page < 0 || page >= static_cast<int>(m_counts.size()))
        return 0;
    // The lifted icon still counts in the copy taken at the press, so its own page has one less.
    return m_counts[static_cast<size_t>(page)] - (page == m_from.page ? 1 : 0);
}

CarryStep IconCarry::Press(Point pt, int page, int index, bool readOnly, const std::vector<int>& counts, int scroll,
                           uint32_t now)
{
    CarryStep step;
    if (m_state != State::Idle)
        return Cancel();  // a second finger
    if (readOnly || page < 0 || index < 0 || page >= static_cast<int>(counts.size()) ||
        index >= counts[static_cast<size_t>(page)])
        return step;
    m_state = State::Holding;
    m_ptPress = m_ptFinger = pt;
    m_tPress = now;
    m_from = {page, index};
    m_counts = counts;
    const Point origin = m_grid.ClientOrigin(page, index, scroll);
    // Where in the picture the finger landed; kept for the whole carry so the picture does not
    // jump to the finger. A press at (130, 90) on a picture at (100, 50) stores (30, 40).
    m_ptGrab = {pt.x - origin.x, pt.y - origin.y};
    step.timer = CarryStep::Timer::Start;
    return step;
}

void IconCarry::Lift(CarryStep& step, uint32_t now)
{
    m_state = State::Carrying;
    step.lift = true;
    step.from = m_from;
    m_nPage = m_from.page;
    m_nHole = m_from.index;
    m_bRefused = false;
    m_nEdge = 0;
    m_tEdge = now;
    // Nothing shows a change yet: the hole is where the icon was.
    m_glides.clear();
    std::vector<Glide>& glides = m_glides[m_from.page];
    glides.resize(static_cast<size_t>(Others(m_from.page)));
    for (size_t k = 0; k < glides.size(); ++k) {
        // The others keep their slots around the gap: with index 2 of five lifted, k = 0 to 3 sit
        // in slots 0, 1, 3 and 4. Equal ends mean no motion.
        const int slot = static_cast<int>(k) < m_from.index ? static_cast<int>(k) : static_cast<int>(k) + 1;
        glides[k].from = glides[k].to = m_grid.SlotOrigin(m_from.page, slot);
    }
}

int IconCarry::EdgeUnder(Point pt) const
{
    // Only edges with a page beyond them count, which keeps a turn from leaving the range 0 to
    // PageCount() - 1.
    if (m_mode == EdgeMode::TurnPages) {
        if (pt.x < EDGE_ZONE && m_nPage > 0)
            return -1;
        if (pt.x >= m_clientSize.x - EDGE_ZONE && m_nPage < m_grid.PageCount() - 1)
            return 1;
        return 0;
    }
    if (pt.y < EDGE_ZONE)
        return -1;
    if (pt.y >= m_clientSize.y - EDGE_ZONE)
        return 1;
    return 0;
}

void IconCarry::Aim(CarryStep& step, int scroll)
{
    const int others = Others(m_nPage);
    const bool refused = m_nPage != m_from.page && others >= m_grid.Capacity(m_nPage);
    // No gap opens beyond the end of the list: over slot 7 of a page with three others, the hole
    // is 3.
    const int hole = refused ? -1 : std::min(m_grid.SlotAt(m_nPage, m_ptFinger, scroll), others);
    if (refused == m_bRefused && hole == m_nHole)
        return;
    m_bRefused = refused;
    m_nHole = hole;
    Retarget(step);
}

void IconCarry::Retarget(CarryStep& step)
{
    m_glides.try_emplace(m_nPage);
    for (auto& [page, glides] : m_glides) {
        glides.resize(static_cast<size_t>(std::max(Others(page), 0)));
        const bool open = page == m_nPage && !m_bRefused;
        for (size_t k = 0; k < glides.size(); ++k) {
            // Icons from the hole on move up one slot: with hole 1, icons 0, 1 and 2 go to slots
            // 0, 2 and 3. On the other pages the gap closes.
            const int slot = open && static_cast<int>(k) >= m_nHole ? static_cast<int>(k) + 1 : static_cast<int>(k);
            const Point to = m_grid.SlotOrigin(page, slot);
            Glide& glide = glides[k];
            if (to.x == glide.to.x && to.y == glide.to.y)
                continue;
            // From wherever it shows now, so a change of mind mid-way does not jump.
            glide.from = PlaceOf(page, static_cast<int>(k));
            glide.to = to;
            glide.step = 0;
            step.replace = true;
        }
    }
}

void IconCarry::Follow(CarryStep& step, Point pt, int scroll, uint32_t now)
{
    if (pt.x != m_ptFinger.x || pt.y != m_ptFinger.y)
        step.moved = true;
    m_ptFinger = pt;
    const int edge = EdgeUnder(pt);
    // The dwell restarts only on a change of edge, so a finger wandering inside the zone does not
    // delay the turn.
    if (edge != m_nEdge) {
        m_nEdge = edge;
        m_tEdge = now;
    }
    Aim(step, scroll);
}

CarryStep IconCarry::Move(Point pt, int scroll, uint32_t now)
{
    CarryStep step;
    if (m_state == State::Holding) {
        // Squared distances spare a root: with a slop of 10, a move of (6, 8) gives 100 and still
        // holds, while (7, 8) gives 113 and ends it.
        const int dx = pt.x - m_ptPress.x;
        const int dy = pt.y - m_ptPress.y;
        // A tick may come late: a finger held still long enough lifts before it moves on.
        if (HeldLongEnough(now)) {
            Lift(step, now);
        } else if (dx * dx + dy * dy > LIFT_SLOP * LIFT_SLOP) {
            // Moved away before the hold: an ordinary press, as without the carry.
            m_state = State::Idle;
            step.timer = CarryStep::Timer::Stop;
            return step;
        } else {
            return step;
        }
    }
    if (m_state != State::Carrying)
        return step;
    step.consumed = true;
    Follow(step, pt, scroll, now);
    return step;
}

CarryStep IconCarry::Tick(uint32_t now, int scroll, bool pagesIdle)
{
    CarryStep step;
    if (m_state == State::Idle) {
        step.timer = CarryStep::Timer::Stop;
        return step;
    }
    if (m_state == State::Holding) {
        if (HeldLongEnough(now))
            Lift(step, now);
        return step;
    }
    for (auto& entry : m_glides) {
        for (Glide& glide : entry.second) {
            if (glide.step >= MAKE_ROOM_TICKS)
                continue;
            ++glide.step;
            step.replace = true;
        }
    }
    if (m_nEdge != 0 && m_mode == EdgeMode::ScrollList) {
        step.scrollBy = m_nEdge * EDGE_SCROLL_STEP;
    } else if (m_nEdge != 0 && pagesIdle && now - m_tEdge >= EDGE_DWELL_MS) {
        step.turn = m_nEdge;
        m_nPage += m_nEdge;
        // Held there, the next page turns after another dwell.
        m_tEdge = now;
        // Asked again for the new page: at the last one the right edge now gives 0, so turning
        // stops.
        m_nEdge = EdgeUnder(m_ptFinger);
    }
    Aim(step, scroll);
    return step;
}

CarryStep IconCarry::Finish(CarryStep::End end)
{
    CarryStep step;
    step.timer = CarryStep::Timer::Stop;
    step.consumed = true;
    step.end = end;
    step.from = m_from;
    step.to = {m_nPage, m_nHole};
    step.replace = !m_glides.empty();
    m_state = State::Idle;
    m_glides.clear();
    return step;
}

CarryStep IconCarry::Release(Point pt, int scroll, uint32_t now)
{
    if (m_state == State::Holding) {
        CarryStep step;
        // Held long enough but the tick has not come: a lift put down where it
        // was, which neither launches nor writes.
        step.consumed = HeldLongEnough(now);
        step.timer = CarryStep::Timer::Stop;
        m_state = State::Idle;
        return step;
    }
    if (m_state != State::Carrying)
        return {};
    CarryStep follow;
    // The drop counts from the release point, not from the last move; of this step only the state
    // it leaves behind is used.
    Follow(follow, pt, scroll, now);
    const bool inPlace = m_nPage == m_from.page && m_nHole == m_from.index;
    CarryStep step = Finish(m_bRefused || inPlace ? CarryStep::End::PutBack : CarryStep::End::Drop);
    step.moved = true;
    return step;
}

CarryStep IconCarry::Cancel()
{
    if (m_state == State::Carrying) {
        CarryStep step = Finish(CarryStep::End::PutBack);
        step.moved = true;
        return step;
    }
    CarryStep step;
    if (m_state == State::Holding)
        step.timer = CarryStep::Timer::Stop;
    m_state = State::Idle;
    return step;
}

std::vector<int> IconCarry::PlacedPages() const
{
    std::vector<int> pages;
    for (const auto& entry : m_glides)
        pages.push_back(entry.first);
    return pages;
}

Point IconCarry::PlaceOf(int page, int k) const
{
    auto it = m_glides.find(page);
    if (it == m_glides.end() || k < 0 || k >= static_cast<int>(it->second.size())) {
        // Not yet placed by the carry: where the layout puts it.
        return m_grid.SlotOrigin(page, k);
    }
    const Glide& g = it->second[static_cast<size_t>(k)];
    // Multiplying before dividing keeps the integer steps: from 100 to 220 at step 1 of 4 gives
    // 130.
    return {g.from.x + (g.to.x - g.from.x) * g.step / MAKE_ROOM_TICKS,
            g.from.y + (g.to.y - g.from.y) * g.step / MAKE_ROOM_TICKS};
}

}  // namespace lumora
