#pragma once
// What the desktop and the shortcut bar share of their keyboard and menu
// handling: the directions of a selection move and where the add/delete menu opens.
#include "framework/geometry.h"

namespace lumora {

// Direction of MoveSelection.
enum SelectionDirection { MOVE_LEFT = 0, MOVE_RIGHT = 1, MOVE_UP = 2, MOVE_DOWN = 3 };

// The menu's rectangle for a right press at `pt`: below and right of the
// point, flipped left or up where it would pass the wallpaper's right or bottom edge.
[[nodiscard]] Rect PlaceMenu(Point pt, int menuWidth, int menuHeight, int limitWidth, int limitHeight);

}  // namespace lumora
