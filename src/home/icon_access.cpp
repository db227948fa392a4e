/*
 * Builds the accessibility node of one icon from plain facts, setting its state bits
 * independently, so a selected icon out of view reports both focus and off-screen.
 */
#include "home/icon_access.h"

namespace lumora {

AccNode IconAccessNode(const IconAccessFacts& icon, Point shift, bool offscreen, int action)
{
    AccNode node;
    node.role = AccRole::Button;
    node.name = icon.caption;
    node.rect = icon.hit.Offset(shift.x, shift.y);
    node.state = ACC_FOCUSABLE | ACC_SELECTABLE | (offscreen ? ACC_OFFSCREEN : 0);
    if (icon.selected)
        node.state |= ACC_FOCUSED | ACC_SELECTED;
    node.defaultAction = L"打开";
    node.action = action;
    node.actionItem = icon.serial;
    return node;
}

}  // namespace lumora
