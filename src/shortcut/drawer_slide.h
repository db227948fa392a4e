#pragma once
// The sliding drawer at the right edge, without a window: where it hangs, its
// shape, the handle and grip, dragging it by the handle, the hover highlight
// and the slide in and out on a timer. The drawer window carries out what the
// returned steps say.
#include <array>

#include "framework/geometry.h"

namespace lumora {

constexpr unsigned TIMER_SLIDE = 0;
constexpr unsigned SLIDE_PERIOD_MS = 15;
// The strip at the drawer's left edge where a release toggles it.
constexpr int DRAWER_GRIP_WIDTH = 50;
constexpr int DRAWER_SLIDE_SPEED = 120;

struct DrawerGeometry {
    int screenWidth = 0;  // the first wallpaper's size
    int screenHeight = 0;
    int titleHeight = 0;  // T: the drawer hangs from the title bar's bottom
    int handleWidth = 0;  // "DragOn.png"
    int handleHeight = 0;
    int barWidth = 0;  // "shotcutback.JPG"

    // The closed drawer, screen coordinates: as wide as the screen, only the
    // handle strip showing at the right edge.
    Rect ClosedRect() const;
    // Top of the handle tab, centred in the drawer's height.
    int HandleTop() const { return (screenHeight - handleHeight - titleHeight) / 2; }
    // Client coordinates: where the handle picture is drawn.
    Rect HandleRect() const;
    // The window's shape, client coordinates: the handle tab on the left plus
    // a full-height strip as wide as the bar.
    std::array<Point, 8> Shape() const;
    // Where the shortcut bar sits, client coordinates.
    Rect DockRect() const;
};

class DrawerSlide {
public:
    // What a tick of the slide timer asks for, in this order.
    struct Tick {
        bool activateDrawer = false;  // fully open: the drawer, then the bar, take the focus
        bool activateMain = false;    // fully closed: the main window takes the focus
        bool stopTimer = false;
        // Always: move the window to SlideRect() and repaint.
    };
    // What a pointer move over the drawer asks for.
    struct Hover {
        bool capture = false;
        bool release = false;
        bool invalidateHandle = false;
    };

    void SetSlideRect(const Rect& rc);
    const Rect& SlideRect() const { return m_rcSlide; }
    const Rect& GripRect() const { return m_rcGrip; }
    int SlideWidth() const { return m_nSlideWidth; }
    bool IsOpen() const { return m_bOpen != 0; }
    bool IsDragging() const { return m_bDragging != 0; }
    bool IsHover() const { return m_bHover != 0; }

    // Left press at client point `pt`: a drag of the handle begins.
    void Press(Point pt);
    // Pointer move while dragging: the drawer follows the pointer, its left
    // edge kept within 0 ... width - 50. False when not dragging.
    [[nodiscard]] bool DragTo(Point pt);
    // Pointer move while not dragging: the handle lights up and the pointer is
    // captured until it leaves `handle`.
    [[nodiscard]] Hover HoverAt(Point pt, const Rect& handle);
    // Left release at client point `pt`: true when it lies in the grip, which
    // toggles the target state (start the slide timer). Where a drag left
    // the drawer plays no part.
    [[nodiscard]] bool Release(Point pt);
    // One tick of the slide timer; `handleWidth` tells the closed position.
    [[nodiscard]] Tick Step(int handleWidth);

    // What losing the pointer capture asks for.
    struct Lost {
        bool toggle = false;            // start the slide timer, as a release in the grip does
        bool freeCursor = false;        // a drag ended: the cursor is no longer confined
        bool invalidateHandle = false;  // the handle's highlight went out
    };
    // The capture went elsewhere: a drag ends as a release where the pointer
    // last was would end it, and the hover highlight goes out.
    [[nodiscard]] Lost CaptureLost();
    // A request to close the drawer (Alt+F4, Esc): it slides shut and keeps
    // its handle. True when the slide timer has to run for it.
    [[nodiscard]] bool RequestClose(int handleWidth);

private:
    Rect m_rcSlide;
    Rect m_rcGrip;
    int m_nSlideWidth = 0;
    int m_bDragging = 0;
    Point m_ptPress;
    Point m_ptLast;  // where the pointer lies in the drawer as it now stands
    int m_nSlideSpeed = DRAWER_SLIDE_SPEED;
    int m_bOpen = 0;
    int m_bHover = 0;
};

}  // namespace lumora
