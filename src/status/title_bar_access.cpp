/*
 * Turns a snapshot of the title bar into a flat list of accessibility nodes, the icons in list
 * order and the battery last. Names come from the same table as the icons' captions, and the state
 * is taken from the facts passed in, so nothing here touches live windows.
 */
#include "status/title_bar_access.h"

#include <algorithm>
#include <string>

namespace lumora {

namespace {

bool IsSwitch(int icon)
{
    return icon == TITLE_WIFI || icon == TITLE_3G || icon == TITLE_BLUETOOTH;
}

}  // namespace

std::vector<AccNode> TitleBarAccessItems(const TitleBarFacts& facts, int action)
{
    std::vector<AccNode> items;
    for (int i = 0; i < TITLE_ICON_COUNT; ++i) {
        AccNode node;
        node.name = kTitleIconFiles[static_cast<size_t>(i)].caption;
        node.rect = facts.icons[static_cast<size_t>(i)];
        node.action = action;
        node.actionItem = i;
        const bool on = facts.enabled[static_cast<size_t>(i)];
        if (IsSwitch(i)) {
            node.role = AccRole::CheckButton;
            node.state = on ? ACC_CHECKED : 0;
            // The action names what a press will do, so it is the opposite of the present state: a
            // radio that is on offers to switch off.
            node.defaultAction = on ? L"关闭" : L"打开";
        } else {
            node.role = AccRole::Button;
            node.defaultAction = L"按下";
            // The volume icon shows the speakers' mute state.
            if (i == TITLE_VOLUME && !on)
                node.value = L"静音";
        }
        items.push_back(std::move(node));
    }
    // Level 6 reads as 5/5 and level 1 as 0/5; the lower bound keeps a level below 1 from giving a
    // negative count.
    AccNode battery;
    battery.role = AccRole::Text;
    battery.name = L"电池";
    // Levels 2 to 6 show one to five bars; level 1 none.
    battery.value = L"电量 " + std::to_wstring(std::max(facts.batteryLevel - 1, 0)) + L"/5";
    if (facts.charging)
        battery.value += L"，正在充电";
    battery.rect = facts.battery;
    items.push_back(std::move(battery));
    return items;
}

}  // namespace lumora
