/*
 * Searches the item tree by path, point or focus, and packs paths of one or two indices into a
 * single number and back.
 */
#include "framework/accessible_tree.h"

namespace lumora {

namespace {

constexpr long ID_SPAN = 65536;

bool HoldsFocus(const AccNode& node)
{
    if (node.state & ACC_FOCUSED)
        return true;
    for (const AccNode& child : node.children) {
        if (HoldsFocus(child))
            return true;
    }
    return false;
}

}  // namespace

long AccChildId(const AccPath& path)
{
    // Index + 1 must fit the low 16 bits, and 0 is left to mean "no id".
    if (path.empty() || path.size() > 2 || path[0] < 0 || path[0] >= ID_SPAN - 1)
        return 0;
    if (path.size() == 1)
        return path[0] + 1;
    // This bound keeps the packed id within a signed 32-bit long.
    if (path[1] < 0 || path[1] >= 32767 - 1)
        return 0;
    // Path (2, 4) gives 3 + 5 * 65536 = 327683.
    return (path[0] + 1) + (path[1] + 1) * ID_SPAN;
}

AccPath AccPathOfId(const AccNode& root, long childId)
{
    if (childId <= 0)
        return {};
    // 327683 splits into 3 and 5, so (2, 4) again. A low half of 0 becomes index -1, which AccFind
    // refuses.
    AccPath path{static_cast<int>(childId % ID_SPAN) - 1};
    if (childId >= ID_SPAN)
        path.push_back(static_cast<int>(childId / ID_SPAN) - 1);
    return AccFind(root, path) ? path : AccPath{};
}

const AccNode* AccFind(const AccNode& root, const AccPath& path)
{
    const AccNode* node = &root;
    for (const int index : path) {
        if (index < 0 || static_cast<size_t>(index) >= node->children.size())
            return nullptr;
        node = &node->children[static_cast<size_t>(index)];
    }
    return node;
}

int AccChildAt(const AccNode& node, Point pt)
{
    for (size_t i = 0; i < node.children.size(); ++i) {
        const AccNode& child = node.children[i];
        // Where children overlap, the earlier one in the list wins.
        if (!(child.state & ACC_OFFSCREEN) && child.rect.Contains(pt))
            return static_cast<int>(i);
    }
    return -1;
}

int AccFocusedChild(const AccNode& node)
{
    for (size_t i = 0; i < node.children.size(); ++i) {
        if (HoldsFocus(node.children[i]))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace lumora
