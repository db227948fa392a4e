// The shortcut bar in a real window: layout, drag scrolling and its pixels,
// the right-press menu, the arrow keys scrolling, an add at the bottom and a
// carry near the edge. What it does as the desktop does (taps, Enter, the
// carry, adding and deleting) is the views' table's (icon_views_test.cpp).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/config.h"
#include "icon_view_rigs.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_picture_win.h"
#include "shortcut/shotcut_view_win.h"
#include "shortcut_fixture.h"

namespace lumora {
namespace {

using test::DockIcon;
using test::ShortcutInstall;

// The fixture's screen: 600 high with a 30-pixel title bar, a 480 x 600 bar
// background: a visible height of 570, a row gap of (570 - 308) / 4 = 65, a
// gap of 17 between columns.
constexpr int VISIBLE = test::BAR_VISIBLE;
constexpr int ROW = 77 + 65;
constexpr int GAP = 17;
Point IconAt(int i)
{
    return {GAP + (i % 6) * (60 + GAP), ROW * (i / 6) + 32};
}
POINT Inside(Point p, int dx, int dy)
{
    return POINT{p.x + dx, p.y + dy};
}
const POINT EMPTY{5, 300};

using Bar = test::BarRig;

void WithIcons(ShortcutInstall& install, int n)
{
    for (int i = 0; i < n; ++i)
        install.dock.push_back(
            DockIcon{L"icon.png", L"Tool" + std::to_wstring(i), L"C:\\tools\\t" + std::to_wstring(i) + L".exe"});
    EXPECT_TRUE(install.Write());
}

TEST(ShotCutView, LaysOutScrollsByDragAndPaintsTheLayers)
{
    ShortcutInstall install;
    WithIcons(install, 25);
    Bar bar(install);
    EXPECT_EQ(bar.View().GetContentHeight(), ROW * 5);
    EXPECT_EQ(bar.View().GetVisibleSize().cy, VISIBLE);
    const Point p0 = IconAt(0), p7 = IconAt(7);
    EXPECT_EQ(bar.Icon(7)->GetImageRect(), (Rect{p7.x, p7.y, p7.x + 60, p7.y + 60}));

    constexpr uint32_t BACK = 0x5A5A5A, ICON = 0x0000FF;
    test::Screenshot shot = test::CaptureClient(bar.Hwnd());
    EXPECT_EQ(shot.At(p0.x + 40, p0.y + 40), ICON);
    EXPECT_EQ(shot.At(p0.x + 25, p0.y + 25), BACK);  // the key colour inside the picture
    EXPECT_EQ(shot.At(p0.x + 2, p0.y + 2), BACK);    // its transparent corner
    EXPECT_EQ(shot.At(5, 300), BACK);

    // Drag up 100 from empty space; 50 more would pass 710 - 570 = 140 and is
    // dropped; the next step is measured from the last one taken.
    bar.input.Press(EMPTY);
    bar.input.Move({5, 200});
    EXPECT_EQ(bar.View().GetScrollY(), 100);
    bar.input.Move({5, 150});
    EXPECT_EQ(bar.View().GetScrollY(), 100);
    bar.input.Move({5, 160});
    EXPECT_EQ(bar.View().GetScrollY(), 140);
    bar.input.Release({5, 160});
    EXPECT_NE(GetCapture(), bar.Hwnd());
    EXPECT_TRUE(bar.Opened().empty());  // a drag never launches

    shot = test::CaptureClient(bar.Hwnd());
    const Point p6 = IconAt(6);
    EXPECT_EQ(shot.At(p6.x + 40, p6.y + 40 - 140), ICON);
    EXPECT_EQ(shot.At(p6.x + 25, p6.y + 25 - 140), BACK);
    // The list stays where it was dropped.
    bar.input.Move({5, 400});
    EXPECT_EQ(bar.View().GetScrollY(), 140);
}

TEST(ShotCutView, FourRowsNeverScroll)
{
    ShortcutInstall install;
    WithIcons(install, 24);
    Bar bar(install);
    EXPECT_EQ(bar.View().GetContentHeight(), VISIBLE);
    bar.input.Drag(EMPTY, {5, 200});
    EXPECT_EQ(bar.View().GetScrollY(), 0);
}

// Which icon a right press makes the target is the views' table's; here the
// bar's own menu.
TEST(ShotCutView, RightPressOpensTheMenuFlippedAtTheEdges)
{
    ShortcutInstall install;
    WithIcons(install, 8);
    install.dock[3].readOnly = 1;
    ASSERT_TRUE(install.Write());
    Bar bar(install);
    test::InputHarness menu(bar.Menu());
    auto menuRect = [&] {
        RECT rc{};
        GetWindowRect(bar.Menu(), &rc);
        return FromRECT(rc);
    };
    const test::ScreenPoint origin = bar.input.ToScreen({0, 0});

    const Point p3 = IconAt(3);
    bar.input.RightPress(Inside(p3, 5, 5));
    ASSERT_EQ(bar.View().GetMenuTarget(), bar.Icon(3));
    EXPECT_TRUE(IsWindowVisible(bar.Menu()));
    EXPECT_EQ(bar.View().GetMenu()->GetMode(), MENU_DELETE);
    EXPECT_EQ(menuRect(), (Rect{p3.x + 5, p3.y + 5, p3.x + 85, p3.y + 35}).Offset(origin.x, origin.y));
    // A read-only target's button does not light up.
    menu.Hover({10, 10});
    EXPECT_FALSE(bar.View().GetMenu()->IsHover());

    // Empty space at the bottom-right corner: the add menu, flipped left and up.
    bar.input.RightPress({470, 560});
    EXPECT_TRUE(IsWindowVisible(bar.Menu()));
    EXPECT_EQ(bar.View().GetMenu()->GetMode(), MENU_ADD);
    EXPECT_EQ(bar.View().GetMenuTarget(), nullptr);
    EXPECT_EQ(menuRect(), (Rect{390, 530, 470, 560}).Offset(origin.x, origin.y));
    menu.Hover({10, 10});
    EXPECT_TRUE(bar.View().GetMenu()->IsHover());

    // A press on empty bar space hides it.
    bar.input.Tap(EMPTY);
    EXPECT_FALSE(IsWindowVisible(bar.Menu()));
}

TEST(ShotCutView, ArrowKeysWalkTheListAndKeepTheSelectionInView)
{
    ShortcutInstall install;
    WithIcons(install, 25);
    Bar bar(install);
    // Which icon each key selects and how far the list scrolls are the dock
    // tables' (native), the first key the views' table's; here the list
    // follows the selection.
    bar.input.Key(VK_DOWN);
    ASSERT_EQ(bar.View().GetSelected(), bar.Icon(0));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(bar.input.Key(VK_DOWN)) << "every key goes on";
    EXPECT_EQ(bar.View().GetSelected(), bar.Icon(24));
    EXPECT_EQ(bar.View().GetScrollY(), 140);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(bar.input.Key(VK_UP));
    EXPECT_EQ(bar.View().GetSelected(), bar.Icon(0));
    EXPECT_EQ(bar.View().GetScrollY(), 0);
    EXPECT_FALSE(bar.input.Key(VK_RETURN));
    EXPECT_EQ(bar.Opened(), (std::vector<std::wstring>{L"open|C:\\tools\\t0.exe||1"}));
}

TEST(ShotCutView, AddScrollsToTheBottomRow)
{
    ShortcutInstall install;
    WithIcons(install, 24);
    Bar bar(install);
    bar.Add(test::NOTEPAD_EXE);
    ASSERT_EQ(bar.View().GetIcons().size(), 25u);
    EXPECT_EQ(bar.View().GetScrollY(), 140);
    // The generated picture's square is the key colour: only the icon shows.
    const test::Screenshot shot = test::CaptureClient(bar.Hwnd());
    const Point p = IconAt(24);
    int icon = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            icon += shot.At(p.x + x, p.y + y - 140) != 0x5A5A5A;
    EXPECT_EQ(shot.At(p.x + 1, p.y + 1 - 140), 0x5A5A5Au);
    EXPECT_GT(icon, 200);
}

TEST(ShotCutView, AHeldIconNearTheBottomEdgeScrollsTheListToItsEndAndLandsThere)
{
    ShortcutInstall install;
    WithIcons(install, 25);
    Bar bar(install);
    ASSERT_TRUE(bar.Lift(0)) << "the hold did not lift";
    // Held near the bottom edge, the list scrolls to its end (710 - 570):
    // every tick of the carry's timer, however little time passes.
    bar.input.Move({200, VISIBLE - 10});
    ASSERT_TRUE(test::PumpUntil([&] { return bar.View().GetScrollY() == 140; }, 5000));
    const POINT last = Inside(IconAt(24), 30, 30 - 140);
    bar.input.Move(last);
    bar.input.Release(last);

    EXPECT_FALSE(bar.View().IsCarrying());
    EXPECT_NE(GetCapture(), bar.Hwnd());
    ASSERT_EQ(bar.View().GetIcons().size(), 25u);
    EXPECT_EQ(bar.Icon(0)->GetCaption(), L"Tool1");
    EXPECT_EQ(bar.Icon(24)->GetCaption(), L"Tool0");
    EXPECT_EQ(bar.Value(L"TEXT", 0), L"Tool1");
    EXPECT_EQ(bar.Value(L"TEXT", 24), L"Tool0");
    EXPECT_TRUE(bar.Opened().empty()) << "a lift never launches";
}

}  // namespace
}  // namespace lumora
