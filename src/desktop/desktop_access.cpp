/*
 * Builds the desktop's accessibility tree from a snapshot of facts: the title bar is the root's
 * first child and one group per page follows. The id functions name nodes by their position in
 * that tree, so a change to the building order must be matched in them.
 */
#include "desktop/desktop_access.h"

#include <algorithm>

namespace lumora {

namespace {

// The title bar comes first: it lies over every page.
constexpr int FIRST_PAGE_CHILD = 1;

}  // namespace

AccNode DesktopAccessTree(const DesktopFacts& facts)
{
    AccNode root;
    AccNode bar;
    bar.role = AccRole::Group;
    bar.name = L"标题栏";
    bar.rect = facts.titleBar;
    bar.children = TitleBarAccessItems(facts.title, DESKTOP_ACTION_TITLE);
    AccNode clock;
    clock.role = AccRole::Text;
    clock.name = facts.clockText;
    clock.rect = facts.clock;
    // Goes in last and is placed by the sort; on an equal left edge it stays behind the other
    // item.
    bar.children.push_back(std::move(clock));
    // In reading order, left to right.
    std::stable_sort(bar.children.begin(), bar.children.end(),
                     [](const AccNode& a, const AccNode& b) { return a.rect.left < b.rect.left; });
    root.children.push_back(std::move(bar));

    // Rounds down: with pages 800 wide, scroll 799 is still page 0 and 800 is page 1.
    const int shown = facts.pageWidth > 0 ? facts.scrollPos / facts.pageWidth : 0;
    bool anySelected = false;
    // Looks at every page, so a selected icon on a hidden page also takes the focus from the shown
    // group.
    for (const auto& entry : facts.pages) {
        for (const DesktopIconFacts& icon : entry.second)
            anySelected = anySelected || icon.selected;
    }
    for (int page = 0; page < facts.pageCount; ++page) {
        AccNode group;
        group.role = AccRole::Group;
        group.name = L"Page " + std::to_wstring(page + 1) + L" of " + std::to_wstring(facts.pageCount);
        group.rect = Rect{page * facts.pageWidth, 0, (page + 1) * facts.pageWidth, facts.height}.Offset(
            -facts.scrollPos, 0);
        // Without a selection the page shown has the focus.
        group.state = page == shown ? ACC_FOCUSABLE | (anySelected ? 0 : ACC_FOCUSED) : ACC_OFFSCREEN;
        auto it = facts.pages.find(page);
        // A page without icons still gets its group, or the ids of later pages would shift.
        if (it != facts.pages.end()) {
            for (const DesktopIconFacts& icon : it->second)
                group.children.push_back(
                    IconAccessNode(icon, {-facts.scrollPos, 0}, page != shown, DESKTOP_ACTION_ICON));
        }
        root.children.push_back(std::move(group));
    }
    return root;
}

std::vector<long> DesktopStateChildIds(const AccNode& tree)
{
    std::vector<long> ids;
    if (tree.children.empty())
        return ids;
    const std::vector<AccNode>& items = tree.children.front().children;
    // The index is taken after the sort, so ids must come from the finished tree.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].role == AccRole::CheckButton ||
            (items[i].action == DESKTOP_ACTION_TITLE && items[i].actionItem == TITLE_VOLUME))
            ids.push_back(AccChildId({0, static_cast<int>(i)}));
    }
    return ids;
}

// Pages count from 0: page 2 has the path {3}.
long DesktopPageChildId(int page)
{
    return AccChildId({FIRST_PAGE_CHILD + page});
}

long DesktopIconChildId(int page, int index)
{
    return AccChildId({FIRST_PAGE_CHILD + page, index});
}

}  // namespace lumora
