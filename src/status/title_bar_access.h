#pragma once
// The title bar as a screen reader reads it: the radio switches as check
// buttons, volume, screen, sleep and exit as buttons, the battery as text.
#include <array>
#include <vector>

#include "framework/accessible_tree.h"
#include "status/title_bar.h"

namespace lumora {

struct TitleBarFacts {
    std::array<Rect, TITLE_ICON_COUNT> icons;  // client coordinates, list order
    std::array<bool, TITLE_ICON_COUNT> enabled{};
    Rect battery;
    int batteryLevel = 1;  // 1 (empty) ... 6 (full), as the gauge shows it
    bool charging = false;
};

// Every icon's node carries `action` and, as its item, its index in the list;
// the battery's none.
std::vector<AccNode> TitleBarAccessItems(const TitleBarFacts& facts, int action);

}  // namespace lumora
