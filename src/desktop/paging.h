#pragma once
// The desktop's pages follow the finger while a drag runs and snap to a page
// boundary afterwards; the arrow keys walk the icon columns and turn pages.
// Everything here is decided without a window: the view hands in client
// points, the scroll position and timer ticks, and carries out the returned
// step (scroll, timer, capture) on its window.
#include "framework/geometry.h"
#include "home/page_layout.h"
#include "home/selection_menu.h"

namespace lumora {

constexpr unsigned TIMER_PAGE_SNAP = 0;
constexpr unsigned PAGE_SNAP_PERIOD_MS = 10;
constexpr int PAGE_SNAP_STEP = 150;
// An arrow-key page turn moves this far off the boundary; the snap does the rest.
constexpr int PAGE_NUDGE = 10;

// What the view does after a paging event, in this order: scroll, timer, capture.
struct PagingStep {
    enum class Timer { Keep, Start, Stop };

    bool scroll = false;  // set the scroll position to `position` and repaint
    int position = 0;
    Timer timer = Timer::Keep;
    bool capture = false;         // capture the pointer and confine the cursor to the screen
    bool releaseCapture = false;  // release the capture and free the cursor
    bool passOn = true;           // the message goes on to the default handling
};

class PageScroller {
public:
    // `pageWidth` W and `pageCount` N of the canvas; the position runs 0 ... (N - 1) * W.
    explicit PageScroller(int pageWidth = 1, int pageCount = 1, int snapStep = PAGE_SNAP_STEP);

    int MaxPosition() const { return (m_nPageCount - 1) * m_nPageWidth; }

    bool IsDragging() const { return m_bPageDrag != 0; }
    // No snap runs. A drag that began during a snap keeps this false until its release.
    bool IsIdle() const { return m_bPageIdle != 0; }
    bool SnapsForward() const { return m_bSnapForward != 0; }

    // Left press on empty desktop at client point `pt`: a running snap stops
    // where it is and a drag begins.
    [[nodiscard]] PagingStep PressEmpty(Point pt);
    // Pointer move to client point `pt`; only a drag reacts. A step that would
    // leave 0 ... N * W - 1 - W is dropped whole, and the next one is measured
    // from the last point applied.
    [[nodiscard]] PagingStep Move(Point pt, int position);
    // Left release at client point `pt`: ends a drag and starts the snap when
    // the position is off a boundary. Without a drag it does nothing.
    [[nodiscard]] PagingStep Release(Point pt, int position);
    // One tick of the snap timer.
    [[nodiscard]] PagingStep Tick(int position);
    // Arrow-key page turn: nudge off the boundary and snap that way.
    [[nodiscard]] PagingStep TurnPage(bool forward, int position);
    // The pointer capture went elsewhere (another window took it, or the
    // system cancelled the mode): a drag ends as a release at the last point
    // applied would, snap included. The capture is no longer the view's to
    // release; `releaseCapture` only asks to free the cursor.
    [[nodiscard]] PagingStep CaptureLost(int position);

private:
    [[nodiscard]] PagingStep StartSnap(bool forward);

    int m_nPageWidth;
    int m_nPageCount;
    int m_nSnapStep;
    int m_bPageDrag = 0;
    Point m_ptLastDrag;
    Point m_ptPress;
    int m_bPageIdle = 1;
    int m_bSnapForward = 0;
};

// What MoveSelection sees of the view.
struct SelectionState {
    bool idle = true;           // no snap runs
    int position = 0;           // P
    bool pageHasEntry = false;  // the current page has an icon list
    int iconCount = 0;          // its size
    int rows = 4;               // icons per column on the current page
    bool hasSelection = false;
    int selectedIndex = -1;  // index of the selection in the current page's list, -1 when elsewhere
};

struct SelectionMove {
    enum class Kind { Nothing, Select, TurnPage };
    Kind kind = Kind::Nothing;
    int index = -1;               // Select: the icon to select in the current page's list
    bool forward = false;         // TurnPage: towards the next page
    bool clearSelection = false;  // TurnPage: deselect first
};

// Icons fill a page column by column, `rows` per column: left and right jump
// a column, up and down walk the list; past the first or last column the page turns.
[[nodiscard]] SelectionMove DecideSelectionMove(const PageScroller& pages, const SelectionState& state, int direction);

}  // namespace lumora
