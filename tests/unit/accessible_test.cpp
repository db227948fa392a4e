// What screen readers are told: child ids, hit tests and focus over the
// accessible tree, and the desktop's tree built from a small fixture of pages,
// icons and title bar.
#include "desktop/desktop_access.h"
#include "framework/accessible_tree.h"
#include "shortcut/dock_access.h"
#include "status/slider_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

AccNode Leaf(Rect rect, unsigned state = 0)
{
    AccNode node;
    node.rect = rect;
    node.state = state;
    return node;
}

// Two groups of two and a lone leaf; the second group is off the screen.
AccNode SmallTree()
{
    AccNode root;
    AccNode a = Leaf({0, 0, 100, 50});
    // The focus flag sits on the second leaf and not on the group, so finding the group means
    // looking below it.
    a.children = {Leaf({0, 0, 50, 50}), Leaf({50, 0, 100, 50}, ACC_FOCUSED)};
    // Covers the same rectangle as group a, and its leaves carry no flag of their own: the group's
    // flag alone has to keep it out of a hit test.
    AccNode b = Leaf({0, 0, 100, 50}, ACC_OFFSCREEN);
    b.children = {Leaf({0, 0, 50, 50}), Leaf({50, 0, 100, 50})};
    root.children = {a, b, Leaf({0, 50, 100, 60})};
    return root;
}

// Ids count from 1: child c has the id c + 1, and its child g adds (g + 1) * 65536. Path {0, 1}
// therefore becomes 1 + 2 * 65536 = 131073.
TEST(AccessibleTree, ChildIdsNameChildrenAndGrandchildren)
{
    const AccNode root = SmallTree();
    struct Case {
        AccPath path;
        long id;
    };
    // Each pair is checked in both directions, so a change to the id scheme has to be made in
    // AccChildId and AccPathOfId together.
    for (const Case& c : std::vector<Case>{{{0}, 1}, {{2}, 3}, {{0, 1}, 1 + 2 * 65536}, {{1, 0}, 2 + 65536}}) {
        EXPECT_EQ(AccChildId(c.path), c.id);
        EXPECT_EQ(AccPathOfId(root, c.id), c.path) << c.id;
    }
    // Ids of nothing in this tree: none, a fourth child, a grandchild of a leaf, one past a group.
    for (long id : {0L, -4L, 4L, 3 + 65536L, 1 + 3 * 65536L})
        EXPECT_TRUE(AccPathOfId(root, id).empty()) << id;
    // Group 0 exists but has two children, so a path that goes wrong at its second step must also
    // give null.
    EXPECT_EQ(AccFind(root, {0, 5}), nullptr);
}

TEST(AccessibleTree, HitTestSkipsWhatIsOffTheScreenAndFocusFindsItsGroup)
{
    const AccNode root = SmallTree();
    EXPECT_EQ(AccChildAt(root, {10, 10}), 0);  // group b lies under it, off the screen
    EXPECT_EQ(AccChildAt(root, {10, 55}), 2);
    EXPECT_EQ(AccChildAt(root, {10, 70}), -1);
    // The same call works one level down with unchanged coordinates: x = 60 lies in the leaf from
    // 50 to 100.
    EXPECT_EQ(AccChildAt(root.children[0], {60, 10}), 1);
    // The search goes one level at a time: root answers with the group that holds the focused
    // leaf, and that group with the leaf.
    EXPECT_EQ(AccFocusedChild(root), 0);
    EXPECT_EQ(AccFocusedChild(root.children[0]), 1);
    EXPECT_EQ(AccFocusedChild(root.children[1]), -1);
}

// Three pages 100 wide, the second shown; two icons on it, one on the third.
DesktopFacts Fixture()
{
    DesktopFacts facts;
    facts.pageCount = 3;
    facts.pageWidth = 100;
    facts.height = 80;
    // Page rectangles and icons are given in unscrolled coordinates; a scroll of one page width
    // brings page index 1 to x = 0.
    facts.scrollPos = 100;
    // The numbers 7 and 8 identify the icons and are expected back as actionItem; the last member
    // marks the selected one. Page index 0 gets no icons, which tests an empty group.
    facts.pages[1] = {{L"A very long caption", {110, 20, 150, 60}, 7, false}, {L"Mail", {150, 20, 190, 60}, 8, true}};
    facts.pages[2] = {{L"Far", {210, 20, 250, 60}, 9, false}};
    facts.titleBar = {0, 0, 100, 15};
    for (int i = 0; i < TITLE_ICON_COUNT; ++i) {
        // Placed right to left, as the bar does.
        facts.title.icons[static_cast<size_t>(i)] = {80 - 10 * i, 0, 88 - 10 * i, 10};
        // The two icons switched off show different results: 3G loses ACC_CHECKED, while the
        // volume button gets a value text.
        facts.title.enabled[static_cast<size_t>(i)] = i != TITLE_3G && i != TITLE_VOLUME;
    }
    facts.title.battery = {90, 0, 98, 10};
    // With charging set, level 4 is expected to read as 3/5.
    facts.title.batteryLevel = 4;
    facts.title.charging = true;
    // Its left edge, 45, lies between icon 4 at 40 and icon 3 at 50, which puts the clock fourth
    // when the bar is read from left to right.
    facts.clock = {45, 5, 48, 10};
    facts.clockText = L"09:05 Monday 2010 - 08- 05";
    return facts;
}

TEST(DesktopAccess, PagesAreGroupsOfTheirIconsOnlyTheShownOneOnTheScreen)
{
    const AccNode root = DesktopAccessTree(Fixture());
    ASSERT_EQ(root.children.size(), 4u);
    const std::vector<std::wstring> names{L"Page 1 of 3", L"Page 2 of 3", L"Page 3 of 3"};
    for (int page = 0; page < 3; ++page) {
        // The title bar is child 0, so page p is child p + 1.
        const AccNode& group = root.children[static_cast<size_t>(page) + 1];
        EXPECT_EQ(group.role, AccRole::Group);
        EXPECT_EQ(group.name, names[static_cast<size_t>(page)]);
        // The scroll of 100 is taken off: page 0 spans -100 to 0, page 1 spans 0 to 100 and page 2
        // spans 100 to 200.
        EXPECT_EQ(group.rect, (Rect{page * 100 - 100, 0, page * 100, 80}));
        EXPECT_EQ((group.state & ACC_OFFSCREEN) != 0, page != 1) << page;
    }
    EXPECT_TRUE(root.children[1].children.empty());
    const AccNode& shown = root.children[2];
    ASSERT_EQ(shown.children.size(), 2u);
    const AccNode& icon = shown.children[0];
    EXPECT_EQ(icon.role, AccRole::Button);
    EXPECT_EQ(icon.name, L"A very long caption");
    EXPECT_EQ(icon.rect, (Rect{10, 20, 50, 60}));
    EXPECT_EQ(icon.defaultAction, L"打开");
    EXPECT_EQ(icon.action, DESKTOP_ACTION_ICON);
    EXPECT_EQ(icon.actionItem, 7);
    EXPECT_EQ(icon.state, ACC_FOCUSABLE | ACC_SELECTABLE);
    EXPECT_EQ(shown.children[1].state, ACC_FOCUSABLE | ACC_SELECTABLE | ACC_FOCUSED | ACC_SELECTED);
    // The icon on the third page starts at 210 - 100 = 110, past the page width of 100, and has to
    // carry the flag itself.
    EXPECT_EQ(root.children[3].children[0].state & ACC_OFFSCREEN, ACC_OFFSCREEN);
    // The focus event of an icon names it.
    EXPECT_EQ(AccFind(root, AccPathOfId(root, DesktopIconChildId(1, 1)))->name, L"Mail");
    EXPECT_EQ(AccFind(root, AccPathOfId(root, DesktopPageChildId(2)))->name, L"Page 3 of 3");
    // Child 2 is the shown page, whose icon Mail is selected.
    EXPECT_EQ(AccFocusedChild(root), 2);
}

TEST(DesktopAccess, WithoutASelectionThePageShownHasTheFocus)
{
    DesktopFacts facts = Fixture();
    // Mail was the only selected icon, so the focus has to fall back to the page's group.
    facts.pages[1][1].selected = false;
    const AccNode root = DesktopAccessTree(facts);
    EXPECT_EQ(root.children[2].state, ACC_FOCUSABLE | ACC_FOCUSED);
    // The group has the focus itself, so none of its icons may claim it as well.
    EXPECT_EQ(AccFocusedChild(root.children[2]), -1);
}

TEST(DesktopAccess, TitleBarReadsLeftToRight)
{
    const AccNode root = DesktopAccessTree(Fixture());
    const AccNode& bar = root.children[0];
    EXPECT_EQ(bar.role, AccRole::Group);
    EXPECT_EQ(bar.name, L"标题栏");
    struct Want {
        std::wstring name;
        AccRole role;
        unsigned state;
        std::wstring value;
        int item;
    };
    // Order matters: the fixture places the icons from right to left, and the tree must list them
    // by position. An item of -1 stands for a plain text without an action.
    const std::vector<Want> want{
        {L"退出", AccRole::Button, 0, L"", TITLE_EXIT},
        {L"待机", AccRole::Button, 0, L"", TITLE_SLEEP},
        {L"屏幕亮度", AccRole::Button, 0, L"", TITLE_SCREEN},
        {L"09:05 Monday 2010 - 08- 05", AccRole::Text, 0, L"", -1},
        {L"音量", AccRole::Button, 0, L"静音", TITLE_VOLUME},
        {L"蓝牙", AccRole::CheckButton, ACC_CHECKED, L"", TITLE_BLUETOOTH},
        {L"3G", AccRole::CheckButton, 0, L"", TITLE_3G},
        {L"Wifi", AccRole::CheckButton, ACC_CHECKED, L"", TITLE_WIFI},
        {L"电池", AccRole::Text, 0, L"电量 3/5，正在充电", -1},
    };
    ASSERT_EQ(bar.children.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const AccNode& item = bar.children[i];
        EXPECT_EQ(item.name, want[i].name) << i;
        EXPECT_EQ(item.role, want[i].role) << i;
        EXPECT_EQ(item.state, want[i].state) << i;
        EXPECT_EQ(item.value, want[i].value) << i;
        EXPECT_EQ(item.action, want[i].item < 0 ? ACC_NO_ACTION : DESKTOP_ACTION_TITLE) << i;
        if (want[i].item >= 0) {
            EXPECT_EQ(item.actionItem, want[i].item) << i;
            EXPECT_FALSE(item.defaultAction.empty()) << i;
        }
    }
    // State changes are told for the volume and the three switches.
    std::vector<std::wstring> changing;
    // Ids are turned back into nodes through their paths, so this also proves that they are valid
    // in this tree.
    for (const long id : DesktopStateChildIds(root))
        changing.push_back(AccFind(root, AccPathOfId(root, id))->name);
    EXPECT_EQ(changing, (std::vector<std::wstring>{L"音量", L"蓝牙", L"3G", L"Wifi"}));
}

TEST(DockAccess, IconsScrolledOutOfTheVisiblePartAreOffTheScreen)
{
    // Layer coordinates; the bar is scrolled by 100 and shows client rows 0 to 200.
    const std::vector<IconAccessFacts> icons{{L"Above", {0, 20, 60, 97}, 1, false},
                                             {L"Shown", {0, 150, 60, 227}, 2, true},
                                             {L"Below", {0, 310, 60, 387}, 3}};
    // Rows shift up by 100. Above goes from 20..97 to -80..-3 and Below from 310..387 to 210..287,
    // both outside 0..200; Shown lands on 50..127.
    const AccNode root = DockAccessTree(icons, 100, {0, 0, 80, 200}, 5);
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].state & ACC_OFFSCREEN, ACC_OFFSCREEN);
    EXPECT_EQ(root.children[1].state, ACC_FOCUSABLE | ACC_SELECTABLE | ACC_FOCUSED | ACC_SELECTED);
    EXPECT_EQ(root.children[1].rect, (Rect{0, 50, 60, 127}));
    EXPECT_EQ(root.children[2].state & ACC_OFFSCREEN, ACC_OFFSCREEN);
    // The action code is the one passed to DockAccessTree, while actionItem is the icon's own
    // number.
    EXPECT_EQ(root.children[1].action, 5);
    EXPECT_EQ(root.children[1].actionItem, 2);
}

TEST(SliderAccess, ValueIsThePositionAsAPercentageOfTheRange)
{
    struct Case {
        int pos, range;
        const wchar_t* value;
    };
    // 40000 * 100 / 65535 is 61.04 and reads 61%. Positions outside the range are held to its
    // ends, so 12 of 10 gives 100% and -3 gives 0%; a range of 0 gives 0% instead of a division by
    // zero.
    for (const Case& c : std::vector<Case>{{0, 10, L"0%"},
                                           {5, 10, L"50%"},
                                           {10, 10, L"100%"},
                                           {40000, 65535, L"61%"},
                                           {12, 10, L"100%"},
                                           {-3, 10, L"0%"},
                                           {65535, 65535, L"100%"},
                                           {3, 0, L"0%"}}) {
        const AccNode node = SliderAccessTree(L"音量", c.pos, c.range);
        EXPECT_EQ(node.role, AccRole::Slider);
        EXPECT_EQ(node.name, L"音量");
        EXPECT_EQ(node.value, c.value) << c.pos << "/" << c.range;
    }
}

}  // namespace
}  // namespace lumora
