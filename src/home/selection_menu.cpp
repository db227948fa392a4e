/*
 * Places a menu beside the pressed point, each axis flipping by itself.
 */
#include "home/selection_menu.h"

namespace lumora {

Rect PlaceMenu(Point pt, int menuWidth, int menuHeight, int limitWidth, int limitHeight)
{
    Rect rc{pt.x, pt.y, pt.x + menuWidth, pt.y + menuHeight};
    // At x = 700, a 150-wide menu would reach 850; with a limit of 800 it spans 550 to 700
    // instead.
    if (rc.right > limitWidth) {
        rc.left = pt.x - menuWidth;
        rc.right = pt.x;
    }
    if (rc.bottom > limitHeight) {
        rc.top = pt.y - menuHeight;
        rc.bottom = pt.y;
    }
    return rc;
}

}  // namespace lumora
