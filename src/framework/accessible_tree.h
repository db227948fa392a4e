#pragma once
// What a window that draws its own items tells a screen reader: a tree of the
// items a person sees and can touch, rebuilt from the window's models at each
// question, so it never goes stale. The Win32 side only translates it.
#include <string>
#include <vector>

#include "framework/geometry.h"

namespace lumora {

enum class AccRole { Client, Group, Button, CheckButton, Text, Slider };

// State bits.
constexpr unsigned ACC_FOCUSABLE = 1u << 0;
constexpr unsigned ACC_FOCUSED = 1u << 1;
constexpr unsigned ACC_SELECTABLE = 1u << 2;
constexpr unsigned ACC_SELECTED = 1u << 3;
constexpr unsigned ACC_OFFSCREEN = 1u << 4;
constexpr unsigned ACC_CHECKED = 1u << 5;

// No action.
constexpr int ACC_NO_ACTION = -1;

struct AccNode {
    AccRole role = AccRole::Client;
    std::wstring name;
    std::wstring value;
    std::wstring defaultAction;  // what the action is called; empty: none
    Rect rect;                   // client coordinates of the window
    unsigned state = 0;
    // Handed back to the window when a reader does the default action: what
    // to do, and to which of the window's items.
    int action = ACC_NO_ACTION;
    int actionItem = 0;
    std::vector<AccNode> children;
};

// A node of the tree by its path of child indices from the root.
using AccPath = std::vector<int>;

// Child ids as the root answers them: 1..n are its own children; a grandchild
// (i, j) is (i + 1) + (j + 1) * 65536, so that an event can name an item
// inside a group by one number. Deeper items have no id of their own.
long AccChildId(const AccPath& path);
// The path of a child id of the root, or an empty path when it names nothing
// in `root`.
AccPath AccPathOfId(const AccNode& root, long childId);
// The node at `path`, or nullptr when the tree has changed under it.
const AccNode* AccFind(const AccNode& root, const AccPath& path);
// The first child shown at `pt` (client coordinates), or -1; off-screen
// children are never hit.
int AccChildAt(const AccNode& node, Point pt);
// The child that holds or is the focused item, or -1.
int AccFocusedChild(const AccNode& node);

}  // namespace lumora
