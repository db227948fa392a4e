#pragma once
// The slide of the volume and brightness pop-up: in from the right edge of the
// page to the pressed point (or flush right when it would not fit there), and
// back out past the edge. The view owns one and moves the window as told.
#include "status/xscroll_core.h"

namespace lumora {

class PopupSlide {
public:
    enum class Step {
        Move,     // move the window to m_rcPopup
        Arrived,  // move it there; the slide-in is over (stop the slide timer, start the sync)
        Gone,     // the slide-out is over: stop the timer, hide the window, stop the sync; no move
    };

    // Parks a width x height window just past the page's right edge, below the
    // title bar, and starts the slide-in toward `press`.
    void Open(Point press, int pageWidth, int titleHeight, int width, int height);
    // Where the closed pop-up waits: the same park position, without sliding.
    void Park(int pageWidth, int titleHeight, int width, int height);
    void Close() { m_bPopupIn = false; }
    // One timer tick; `width` is the window's current width.
    [[nodiscard]] Step Tick(int pageWidth, int width);

    Rect m_rcPopup;
    Point m_ptPopupTarget;
    bool m_bPopupIn = false;
    int m_nPopupStep = 60;
};

}  // namespace lumora
