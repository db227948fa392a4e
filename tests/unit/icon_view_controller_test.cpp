// The icon-view controller as both views drive it: event streams of presses,
// moves, releases, ticks and keys over small icon lists, checked step by
// step. Every stream runs for the desktop and the bar; where the two differ,
// the difference is a named trait.
#include "home/icon_view_controller.h"
#include "home/icon_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

// A plain record behind an icon's methods, with public fields that the tests set and read
// directly. SetSelected stores its value instead of counting calls, so highlighting an icon twice
// still leaves 1. The picture and caption setters do nothing, as no test here looks at those
// rectangles.
struct FakeIcon {
    uint64_t serial = 0;
    bool readOnly = false;
    Rect rect;
    int selected = 0;

    uint64_t Serial() const { return serial; }
    int IsReadOnly() const { return readOnly ? 1 : 0; }
    bool HitTest(Point pt) const { return rect.Contains(pt); }
    void SetSelected(int on) { selected = on; }
    void SetRect(const Rect& r) { rect = r; }
    void SetImageRect(const Rect&) {}
    void SetCaptionRect(const Rect&) {}
};

// Slots of 100 x 100 in one row per page; page p starts at x = 1000 p.
class RowGrid : public ICarryGrid {
public:
    explicit RowGrid(int pages) : m_nPages(pages) {}
    int PageCount() const override { return m_nPages; }
    // Goes with the clamp to 7 in SlotAt; change both together.
    int Capacity(int) const override { return 8; }
    // The step of 1000 per page is also built into the fixture's rectangles, At() and Press(),
    // which must follow if it changes.
    Point SlotOrigin(int page, int slot) const override { return {page * 1000 + slot * 100, 0}; }
    // Client points leave the page out, so slot 0 of page 1 lies at x = 0 here but at x = 1000 in
    // SlotOrigin.
    Point ClientOrigin(int, int slot, int) const override { return {slot * 100, 0}; }
    // Expects a client point: x = 250 gives slot 2, and points beyond either end go to the nearest
    // slot. An x of 1030 from page 1 would clamp to slot 7 instead of giving slot 0.
    int SlotAt(int, Point pt, int) const override { return std::clamp(pt.x / 100, 0, 7); }

private:
    int m_nPages;
};

// The tests read the differences between the two views through GetParam(), so an expectation names
// the trait it depends on and not the view.
const IconViewTraits DESKTOP{false, false, IconCarry::EdgeMode::TurnPages};
const IconViewTraits BAR{true, true, IconCarry::EdgeMode::ScrollList, true};

class IconViewControllerTest : public ::testing::TestWithParam<IconViewTraits> {
protected:
    // Serials start at 1, which leaves 0 free to mean empty space in Press and Tap. Icons are 60
    // wide in slots of 100, so there are gaps between them that hit nothing.
    IconViewControllerTest()
    {
        // Page 0: icons 1, 2, 3 (3 read-only); page 1: icon 4.
        for (uint64_t s = 1; s <= 4; ++s) {
            auto icon = std::make_unique<FakeIcon>();
            icon->serial = s;
            icon->readOnly = s == 3;
            const int page = s == 4 ? 1 : 0;
            const int slot = s == 4 ? 0 : static_cast<int>(s) - 1;
            icon->rect = {page * 1000 + slot * 100, 0, page * 1000 + slot * 100 + 60, 60};
            icons.Append(page, std::move(icon));
        }
        controller.SetCarryGrid(std::make_shared<RowGrid>(2), {1000, 600});
    }

    // The middle of the icon's starting rectangle in page coordinates: {130, 30} for icon 2 and
    // {1030, 30} for icon 4. It does not follow an icon that a test moves.
    static Point At(uint64_t serial) { return {(serial == 4 ? 1000 : static_cast<int>(serial - 1) * 100) + 30, 30}; }
    // Sends the same point twice, in page and in client coordinates: icon 4 is pressed at x = 1030
    // on page 1, which is x = 30 in the client. Serial 0 presses {900, 500}, clear of every icon.
    IconViewStep Press(uint64_t serial, uint32_t now = 0, bool onIcons = true)
    {
        const Point p = serial ? At(serial) : Point{900, 500};
        return controller.Press(serial == 4 ? 1 : 0, p, onIcons, {p.x % 1000, p.y}, 0, now);
    }
    IconViewStep Tap(uint64_t serial)
    {
        const Point p = serial ? At(serial) : Point{900, 500};
        return controller.Tap(serial == 4 ? 1 : 0, p);
    }
    // Adds up the flags over all pages, so a highlight left behind on another page shows as well.
    int Highlighted() const
    {
        int n = 0;
        for (const auto& [page, list] : icons.All())
            for (const auto& icon : list)
                n += icon->selected;
        return n;
    }
    // The controller only returns what should change; the highlight flags move when the step is
    // handed to the lists. A test that skips this still sees the new Selected() but the old
    // highlight.
    void Apply(const IconViewStep& step) { icons.Highlight(step); }

    // Must stay above the controller, which is built from it: members are initialised in the order
    // of their declaration.
    IconLists<FakeIcon> icons;
    IconViewController controller{icons, GetParam()};
};

// One long stream on one controller, where each stage starts from the state the last one left.
TEST_P(IconViewControllerTest, APressSelectsAndATapOnTheSameIconLaunchesItOnce)
{
    IconViewStep step = Press(2);
    Apply(step);
    EXPECT_TRUE(step.onIcon);
    EXPECT_TRUE(step.focus);
    EXPECT_EQ(controller.Selected(), 2u);
    EXPECT_EQ(Highlighted(), 1);
    // The hold may lift it: its timer runs.
    EXPECT_TRUE(step.hasCarry);
    EXPECT_EQ(step.carry.timer, CarryStep::Timer::Start);
    // The release reaches the carry before the tap. As the icon was not lifted, the release is not
    // consumed, and the tap that follows may launch.
    step = controller.ReleaseCarry(At(2), 0, 100);
    EXPECT_FALSE(step.carry.consumed);
    step = Tap(2);
    Apply(step);
    EXPECT_EQ(step.launch, 2u);
    // The highlight goes, the selection stays for Enter.
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(controller.Selected(), 2u);

    // The double-click's second press: launched once already.
    EXPECT_EQ(controller.DoubleTap(0, At(2)).launch, NO_ICON);
    // The release that ends a double-click arrives as a tap too, and must not launch the icon a
    // second time.
    EXPECT_EQ(Tap(2).launch, NO_ICON);
    // A release off the icon launches nothing; a press on empty space clears the selection.
    Apply(Press(1));
    EXPECT_EQ(controller.Tap(0, {500, 500}).launch, NO_ICON);
    step = Press(0);
    Apply(step);
    EXPECT_FALSE(step.onIcon);
    // The bar keeps the selection over a press on empty space; the desktop clears it.
    EXPECT_EQ(controller.Selected(), GetParam().emptyPressKeepsSelection ? 1u : NO_ICON);
    EXPECT_EQ(Highlighted(), GetParam().emptyPressKeepsSelection ? 1 : 0);
}

TEST_P(IconViewControllerTest, APressOffTheIconsHitsNothingAndClearsTheSelection)
{
    Apply(Press(1));
    // The desktop's title bar lies over icons: no hit there, and the
    // selection goes whatever the traits.
    const IconViewStep step = Press(1, 0, false);
    Apply(step);
    EXPECT_FALSE(step.onIcon);
    EXPECT_EQ(controller.Selected(), NO_ICON);
    EXPECT_EQ(Highlighted(), 0);
}

TEST_P(IconViewControllerTest, AHeldIconIsCarriedAndASecondFingerOrEscapePutsItBack)
{
    // Both rounds share one controller and one set of lists, so the second also shows that a
    // cancelled carry leaves nothing behind that would stop the next lift.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "second finger");
        Apply(Press(1, 1000));
        // Ticks at exactly the hold time after the press at 1000, so the lift is due at the limit
        // and not just past it.
        IconViewStep step = controller.Tick(1000 + LIFT_HOLD_MS, 0, true);
        ASSERT_TRUE(step.hasCarry);
        EXPECT_TRUE(step.carry.lift);
        // The step only asks for the lift. The test takes the icon out of its list, as a view
        // must, before EndCarry can put it back.
        icons.Lift(step.carry.from);
        EXPECT_TRUE(controller.IsCarrying());
        // The second finger lands on icon 2, yet that press only ends the carry: icon 1 stays
        // selected below.
        step = byEscape ? controller.Key(IconKey::Escape) : Press(2, 2000);
        EXPECT_EQ(step.taken, byEscape);
        EXPECT_EQ(step.cancelledCarry, !byEscape);
        ASSERT_TRUE(step.hasCarry);
        EXPECT_EQ(step.carry.end, CarryStep::End::PutBack);
        // The callback would refuse a save, but EndCarry still returns true: putting an icon back
        // does not depend on its answer.
        EXPECT_TRUE(icons.EndCarry(step.carry, [](const IconSlot&, const IconSlot&) { return false; }));
        EXPECT_FALSE(controller.IsCarrying());
        EXPECT_EQ(icons.SlotOf(1), (IconSlot{0, 0}));
        // Nothing else happened: no new selection, no launch.
        EXPECT_EQ(step.launch, NO_ICON);
        EXPECT_EQ(controller.Selected(), 1u);
    }
    // With nothing carried, Escape is not taken.
    EXPECT_FALSE(controller.Key(IconKey::Escape).taken);
}

TEST_P(IconViewControllerTest, AReadOnlyIconIsSelectedButNeverLifted)
{
    const IconViewStep step = Press(3, 0);
    EXPECT_EQ(controller.Selected(), 3u);
    EXPECT_NE(step.carry.timer, CarryStep::Timer::Start);
    // Twice the hold time has passed, so it is the read-only flag and not a short press that
    // prevents the lift.
    EXPECT_FALSE(controller.Tick(LIFT_HOLD_MS * 2, 0, true).carry.lift);
}

TEST_P(IconViewControllerTest, KeysLaunchTheSelectionAndAskTheViewToMove)
{
    // Nothing is selected yet, so Enter has nothing to launch.
    EXPECT_EQ(controller.Key(IconKey::Enter).launch, NO_ICON);
    Apply(Press(2));
    const IconViewStep enter = controller.Key(IconKey::Enter);
    EXPECT_EQ(enter.launch, 2u);
    // The bar lets Enter go on; the desktop takes it.
    EXPECT_EQ(enter.taken, !GetParam().enterPassesOn);
    const struct {
        IconKey key;
        int move;
    } arrows[] = {
        {IconKey::Left, MOVE_LEFT}, {IconKey::Right, MOVE_RIGHT}, {IconKey::Up, MOVE_UP}, {IconKey::Down, MOVE_DOWN}};
    for (const auto& a : arrows) {
        const IconViewStep step = controller.Key(a.key);
        // The controller names only the direction; finding the neighbouring icon is left to the
        // view, and the key is not taken.
        EXPECT_EQ(step.move, a.move);
        EXPECT_FALSE(step.taken);
    }
}

TEST_P(IconViewControllerTest, ARightPressOpensTheMenuForWhatItHits)
{
    const struct {
        const char* name;
        uint64_t on;  // NO_ICON: empty space
        // The flags go by position, as the cases show: the first is false while a snap runs, the
        // second marks the title bar, the fourth a full page and the fifth the search picture.
        // With {} a press opens the menu for whatever it hits.
        RightPressState where;
        IconViewStep::Menu menu;
        uint64_t selected;  // afterwards, the selection having been icon 1
        // 7 means the press was ignored and the earlier target kept. NO_ICON means the press was
        // handled but hit no icon, so the old target is dropped even where no menu opens, as on a
        // full page.
        uint64_t target;
        bool readOnly;
    } cases[] = {
        {"icon", 2, {}, IconViewStep::Menu::Delete, 2, 2, false},
        {"read-only icon", 3, {}, IconViewStep::Menu::Delete, 3, 3, true},
        {"empty space", NO_ICON, {}, IconViewStep::Menu::Add, NO_ICON, NO_ICON, false},
        {"a full page", NO_ICON, {true, false, false, true, false}, IconViewStep::Menu::None, 1, NO_ICON, false},
        {"the search picture",
         NO_ICON,
         {true, false, false, false, true},
         IconViewStep::Menu::None,
         NO_ICON,
         NO_ICON,
         false},
        {"the title bar", 2, {true, true, false, false, false}, IconViewStep::Menu::None, 1, 7, false},
        {"while a snap runs", 2, {false, false, false, false, false}, IconViewStep::Menu::None, 1, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconLists<FakeIcon> lists;
        for (uint64_t s = 1; s <= 3; ++s) {
            // Copied, because the lists own their icons and the fixture's must remain for the next
            // case.
            auto icon = std::make_unique<FakeIcon>(*icons.Get(s));
            lists.Append(0, std::move(icon));
        }
        // An earlier menu's target, which an ignored press keeps.
        auto extra = std::make_unique<FakeIcon>();
        extra->serial = 7;
        extra->rect = {700, 0, 760, 60};
        lists.Append(0, std::move(extra));
        // A new controller for each case. The right press on icon 7 sets the old menu target but
        // selects that icon as well, so Select(1) has to come after it.
        IconViewController menus(lists, GetParam());
        (void)menus.RightPress(0, {730, 30}, {});
        (void)menus.Select(1);
        const Point p = c.on ? At(c.on) : Point{900, 500};
        const IconViewStep step = menus.RightPress(0, p, c.where);
        EXPECT_EQ(step.menu, c.menu);
        EXPECT_EQ(step.menuReadOnly, c.readOnly);
        EXPECT_EQ(menus.Selected(), c.selected);
        EXPECT_EQ(menus.MenuTarget(), c.target);
        // Holds for ignored presses too: passing on depends on the view alone.
        EXPECT_EQ(step.passOn, GetParam().rightPressPassesOn);
    }
}

TEST_P(IconViewControllerTest, ADeleteForgetsTheIconEverywhere)
{
    Apply(Press(2));
    ASSERT_EQ(Tap(2).launch, 2u);
    (void)controller.RightPress(0, At(2), {});
    EXPECT_EQ(controller.DeleteTarget(), (IconSlot{0, 1}));
    // The order matters: DeleteTarget is read while the controller still knows the icon, since
    // after Forget it gives page -1. The returned pointer keeps the icon alive so that its serial
    // can be passed on.
    const std::unique_ptr<FakeIcon> removed = icons.Erase(controller.DeleteTarget());
    Apply(controller.Forget(removed->Serial()));
    EXPECT_EQ(controller.Selected(), NO_ICON);
    EXPECT_EQ(controller.MenuTarget(), NO_ICON);
    EXPECT_EQ(controller.DeleteTarget().page, -1);
    EXPECT_EQ(Highlighted(), 0);
    // A double tap on the icon that took its place launches it: the old tap is forgotten.
    icons.Page(0)[0]->rect = {100, 0, 160, 60};
    Apply(Press(1));
    // At(2) is still the point {130, 30}, where icon 1 now lies, so serial 1 is launched.
    EXPECT_EQ(controller.DoubleTap(0, At(2)).launch, 1u);
}

TEST_P(IconViewControllerTest, ADropThatTheFileRefusesPutsTheIconBackWhereItWasLifted)
{
    const struct {
        const char* name;
        // The target slot counts positions after the lift. Moving icon 1 from slot 0 to slot 2
        // leaves {2, 3} and inserts behind both, giving {2, 3, 1}.
        IconSlot from, to;
        // Serves both as the callback's answer and as the result expected from EndCarry.
        bool saved;
        std::vector<uint64_t> page0, page1;
    } cases[] = {
        {"same page, saved", {0, 0}, {0, 2}, true, {2, 3, 1}, {4}},
        {"same page, refused", {0, 0}, {0, 2}, false, {1, 2, 3}, {4}},
        {"other page, saved", {0, 1}, {1, 0}, true, {1, 3}, {2, 4}},
        {"other page, refused", {0, 1}, {1, 5}, false, {1, 2, 3}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconLists<FakeIcon> lists;
        for (uint64_t s = 1; s <= 4; ++s)
            lists.Append(s == 4 ? 1 : 0, std::make_unique<FakeIcon>(*icons.Get(s)));
        lists.Lift(c.from);
        CarryStep drop;
        drop.end = CarryStep::End::Drop;
        drop.from = c.from;
        drop.to = c.to;
        // Stays empty unless the callback runs, so the comparison below also proves that a drop
        // asks before it settles.
        std::vector<int> asked;
        EXPECT_EQ(lists.EndCarry(drop,
                                 [&](const IconSlot& from, const IconSlot& to) {
                                     asked = {from.page, to.page};
                                     return c.saved;
                                 }),
                  c.saved);
        EXPECT_EQ(asked, (std::vector<int>{c.from.page, c.to.page}));
        // Saved or refused, the icon must be back in a list with nothing left in the hand.
        EXPECT_EQ(lists.Lifted(), nullptr);
        for (const int page : {0, 1}) {
            std::vector<uint64_t> serials;
            for (const auto& icon : lists.Page(page))
                serials.push_back(icon->serial);
            EXPECT_EQ(serials, page == 0 ? c.page0 : c.page1) << "page " << page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, IconViewControllerTest, ::testing::Values(DESKTOP, BAR),
                         [](const ::testing::TestParamInfo<IconViewTraits>& info) {
                             // Test names must be unique within the suite, and this one rests on
                             // enterPassesOn alone: a third set of traits would need another way
                             // to tell it apart.
                             return std::string(info.param.enterPassesOn ? "Bar" : "Desktop");
                         });

}  // namespace
}  // namespace lumora
