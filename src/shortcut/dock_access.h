#pragma once
// The drawer, its shortcut bar and the add/delete menu as a screen reader
// reads them.
#include <vector>

#include "framework/accessible_tree.h"
#include "home/icon_access.h"

namespace lumora {

// The bar's icons as buttons; hit rectangles in layer coordinates (client y
// + `scrollY`). An icon outside `visible` (client coordinates: the part of
// the bar on the screen) is off the screen.
AccNode DockAccessTree(const std::vector<IconAccessFacts>& icons, int scrollY, const Rect& visible, int action);

// The drawer's handle: a button that opens the drawer, or closes it.
AccNode DrawerAccessTree(const Rect& handle, bool open, int action);

// The one-button menu, named by what it will do; `deleteMode` false: add.
AccNode MenuAccessTree(const Rect& client, bool deleteMode, int action);

}  // namespace lumora
