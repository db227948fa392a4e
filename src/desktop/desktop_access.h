#pragma once
// The desktop as a screen reader reads it: the title bar, then one group per
// page ("Page 2 of 3") holding that page's icons as buttons named by their
// full captions. Only the page shown is on the screen.
#include <map>
#include <string>
#include <vector>

#include "framework/accessible_tree.h"
#include "home/icon_access.h"
#include "status/title_bar_access.h"

namespace lumora {

// What a reader's default action asks of the view.
enum DesktopAction : int {
    DESKTOP_ACTION_ICON = 0,   // item: the icon's serial; opened as a tap opens it
    DESKTOP_ACTION_TITLE = 1,  // item: the title-bar icon, pressed as a tap presses it
};

// Hit rectangles in content coordinates.
using DesktopIconFacts = IconAccessFacts;

struct DesktopFacts {
    int pageCount = 0;
    int pageWidth = 0;
    int height = 0;
    int scrollPos = 0;
    std::map<int, std::vector<DesktopIconFacts>> pages;
    Rect titleBar;  // client coordinates, as everything of the title bar
    TitleBarFacts title;
    Rect clock;
    std::wstring clockText;
};

AccNode DesktopAccessTree(const DesktopFacts& facts);

// Child ids of the view's client object, for events.
long DesktopPageChildId(int page);
long DesktopIconChildId(int page, int index);
// The title-bar items whose state or value a poll or a press may change: the
// switches and the volume, for state-change events.
std::vector<long> DesktopStateChildIds(const AccNode& tree);

}  // namespace lumora
