#pragma once
// An icon of the desktop or the shortcut bar as a screen reader reads it: a
// button named by its full caption whose default action opens it.
#include <string>

#include "framework/accessible_tree.h"

namespace lumora {

struct IconAccessFacts {
    std::wstring caption;
    Rect hit;  // in the view's own coordinates (content or layer)
    int serial = 0;
    bool selected = false;  // the keyboard selection is on it
};

// `shift` takes the hit rectangle to client coordinates; the node's action
// item is the icon's serial.
AccNode IconAccessNode(const IconAccessFacts& icon, Point shift, bool offscreen, int action);

}  // namespace lumora
