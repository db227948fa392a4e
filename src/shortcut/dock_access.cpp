/*
 * Builds small accessibility trees, each a plain root with the buttons as its children; the
 * caller's action code is handed on for each button.
 */
#include "shortcut/dock_access.h"

namespace lumora {

AccNode DockAccessTree(const std::vector<IconAccessFacts>& icons, int scrollY, const Rect& visible, int action)
{
    AccNode root;
    for (const IconAccessFacts& icon : icons) {
        // The rectangle moves from layer to client coordinates: top 500 at scrollY 300 becomes
        // 200. An icon partly inside visible still counts as on the screen.
        const bool offscreen = Intersect(icon.hit.Offset(0, -scrollY), visible).IsEmpty();
        root.children.push_back(IconAccessNode(icon, {0, -scrollY}, offscreen, action));
    }
    return root;
}

AccNode DrawerAccessTree(const Rect& handle, bool open, int action)
{
    AccNode root;
    AccNode node;
    node.role = AccRole::Button;
    node.name = L"快捷栏";
    node.rect = handle;
    node.defaultAction = open ? L"关闭" : L"打开";
    node.action = action;
    root.children.push_back(std::move(node));
    return root;
}

AccNode MenuAccessTree(const Rect& client, bool deleteMode, int action)
{
    AccNode root;
    AccNode node;
    node.role = AccRole::Button;
    node.name = deleteMode ? L"删除快捷方式" : L"添加快捷方式";
    node.rect = client;
    node.defaultAction = L"按下";
    node.action = action;
    root.children.push_back(std::move(node));
    return root;
}

}  // namespace lumora
