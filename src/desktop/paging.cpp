/*
 * Turns presses, moves and timer ticks into PagingStep values that tell the caller what to do with
 * the scroll position, the timer and the mouse capture; nothing here scrolls or sets a timer
 * itself. A drag runs from PressEmpty through Move to Release, which starts a snap when the
 * position lies between two pages. Tick then moves the position by one step a call until it meets
 * a page boundary. TurnPage enters the same snap without a drag, and DecideSelectionMove chooses
 * between selecting an icon and turning the page.
 */
#include "desktop/paging.h"

#include <utility>

namespace lumora {

PageScroller::PageScroller(int pageWidth, int pageCount, int snapStep)
    // A page of no width would make every page index a division by zero.
    : m_nPageWidth(pageWidth > 0 ? pageWidth : 1),
      m_nPageCount(pageCount > 0 ? pageCount : 1),
      m_nSnapStep(snapStep > 0 ? snapStep : 1)
{
}

PagingStep PageScroller::PressEmpty(Point pt)
{
    PagingStep step;
    step.timer = PagingStep::Timer::Stop;  // m_bPageIdle stays as it was
    step.capture = true;
    m_bPageDrag = 1;
    m_ptLastDrag = m_ptPress = pt;
    return step;
}

PagingStep PageScroller::Move(Point pt, int position)
{
    PagingStep step;
    if (!m_bPageDrag)
        return step;
    // The range maximum is N * W - 1 and the last page needs W of it, so a
    // drag stops short of the last page's start; the snap finishes it.
    const long long maxPos = static_cast<long long>(m_nPageCount) * m_nPageWidth - 1 - m_nPageWidth;
    const long long next = static_cast<long long>(position) - (pt.x - m_ptLastDrag.x);
    // A move out of range is dropped, not clamped, and m_ptLastDrag stays, so the next move is
    // measured from the last accepted point. With one page maxPos is -1 and no move scrolls.
    if (next > maxPos || next < 0)
        return step;
    step.scroll = true;
    step.position = static_cast<int>(next);
    m_ptLastDrag = pt;
    return step;
}

PagingStep PageScroller::StartSnap(bool forward)
{
    PagingStep step;
    m_bSnapForward = forward ? 1 : 0;
    m_bPageIdle = 0;
    step.timer = PagingStep::Timer::Start;
    return step;
}

PagingStep PageScroller::Release(Point pt, int position)
{
    PagingStep step;
    if (!m_bPageDrag)
        return step;
    m_bPageDrag = 0;
    m_bPageIdle = 1;
    int r = position % m_nPageWidth;
    if (r != 0) {
        const int third = m_nPageWidth / 3;
        const int d = pt.x - m_ptPress.x;
        // r becomes the distance moved past the boundary the drag left.
        if (d > 0)
            r = m_nPageWidth - r;
        // With W = 800 a third is 266. From 800, a drag left to 1100 gives r = 300 and snaps on to
        // 1600; a drag right to 700 gives r = 100 and snaps forward, back to 800.
        const bool completes = r > third;
        const bool forward = completes ? d <= 0 : d > 0;
        step = StartSnap(forward);
    }
    // Set after the snap is chosen, since StartSnap's result replaces the whole step.
    step.releaseCapture = true;
    return step;
}

PagingStep PageScroller::CaptureLost(int position)
{
    PagingStep step = Release(m_ptLastDrag, position);
    step.passOn = false;
    return step;
}

PagingStep PageScroller::Tick(int position)
{
    PagingStep step;
    const int r = position % m_nPageWidth;
    if (r == 0) {
        m_bPageIdle = 1;
        step.timer = PagingStep::Timer::Stop;
        step.passOn = false;
        return step;
    }
    step.scroll = true;
    // The last step is cut short to land exactly on the boundary; stepping over it would keep r
    // from becoming 0, which ends the snap on the next tick.
    if (m_bSnapForward)
        step.position = r + m_nSnapStep > m_nPageWidth ? position + (m_nPageWidth - r) : position + m_nSnapStep;
    else
        step.position = r - m_nSnapStep < 0 ? position - r : position - m_nSnapStep;
    return step;
}

PagingStep PageScroller::TurnPage(bool forward, int position)
{
    PagingStep step = StartSnap(forward);
    step.scroll = true;
    // Moves off the boundary, where Tick would stop at once. The range is not checked here.
    step.position = forward ? position + PAGE_NUDGE : position - PAGE_NUDGE;
    return step;
}

SelectionMove DecideSelectionMove(const PageScroller& pages, const SelectionState& state, int direction)
{
    SelectionMove move;
    if (!state.idle)
        return move;
    const bool canGoBack = state.position > 0;
    const bool canGoOn = state.position < pages.MaxPosition();
    auto select = [&move](int index) {
        move.kind = SelectionMove::Kind::Select;
        move.index = index;
        return move;
    };
    auto turn = [&move](bool forward, bool clear) {
        move.kind = SelectionMove::Kind::TurnPage;
        move.forward = forward;
        move.clearSelection = clear;
        return move;
    };

    if (!state.hasSelection) {
        // Any direction selects the first icon; a page with an entry but no icons does not turn.
        if (state.pageHasEntry)
            return state.iconCount > 0 ? select(0) : move;
        if (direction == MOVE_LEFT && canGoBack)
            return turn(false, false);
        if (direction == MOVE_RIGHT && canGoOn)
            return turn(true, false);
        return move;
    }

    if (!state.pageHasEntry || state.selectedIndex < 0)
        return move;
    const int i = state.selectedIndex;
    const int n = state.iconCount;
    switch (direction) {
    case MOVE_LEFT:
        if (i - state.rows >= 0)
            return select(i - state.rows);
        return canGoBack ? turn(false, true) : move;
    case MOVE_RIGHT:
        // Indexes run down the columns, so a column is `rows` apart. With 4 rows and 10 icons,
        // right from 7 would be 11, so the page turns although the next column holds 8 and 9.
        if (i + state.rows < n)
            return select(i + state.rows);
        return canGoOn ? turn(true, true) : move;
    case MOVE_UP:
        return i - 1 >= 0 ? select(i - 1) : move;
    case MOVE_DOWN:
        return i + 1 < n ? select(i + 1) : move;
    default:
        return move;
    }
}

}  // namespace lumora
