#pragma once
// What the desktop and the shortcut bar do with their icons, decided once for
// both: the selection, taps and double taps, the carry's bookkeeping, the
// right-press menu, the keys and what a delete forgets. Nothing here has a
// window or a clock: a view hands in content points, the page it shows and
// millisecond ticks, carries out the returned step and keeps only its own
// geometry (paging, the bar's scrolling) and its paint. Where the two views
// differ, IconViewTraits names the difference.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/geometry.h"
#include "home/icon_carry.h"
#include "home/selection_menu.h"
#include "home/tap_launcher.h"

namespace lumora {

// Serials start at 1.
constexpr uint64_t NO_ICON = 0;

// What the controller sees of a view's icon lists.
class IIconSlots {
public:
    virtual ~IIconSlots() = default;
    virtual bool HasPage(int page) const = 0;
    virtual int Count(int page) const = 0;
    virtual uint64_t SerialAt(int page, int index) const = 0;
    virtual bool ReadOnlyAt(int page, int index) const = 0;
    // Index of the first icon of `page` whose hit rectangle holds `content`, or -1.
    virtual int HitTest(int page, Point content) const = 0;
    // The hit rectangle of the icon with this serial holds `content`.
    virtual bool Hits(uint64_t serial, Point content) const = 0;
    // Where the icon is; page -1 when it is in no list.
    virtual IconSlot SlotOf(uint64_t serial) const = 0;
};

// What a right press does.
enum class RightPressAction {
    Ignore,         // a snap runs, or the press is on the title bar: nothing
    KeepSelection,  // empty space of a full page: no menu, the selection stays
    ClearOnly,      // the search-bar picture of the home page: selection cleared, no menu
    AddMenu,        // empty space: selection cleared, the menu in add mode
    DeleteMenu,     // an icon: it becomes the selection, the menu in delete mode
};

// Where a right press lands, as far as the view knows it. The bar has no
// title bar, no search picture and no capacity: only `hitIcon` counts there.
struct RightPressState {
    bool idle = true;
    bool inTitleBar = false;
    bool hitIcon = false;
    bool pageFull = false;         // the page's list holds rows * 6 icons or more
    bool onSearchPicture = false;  // home page shown and the press lies on the search-bar picture
};

[[nodiscard]] RightPressAction DecideRightPress(const RightPressState& state);

// The keys a view passes on, named without the platform.
enum class IconKey { Escape, Enter, Left, Right, Up, Down };

struct IconViewTraits {
    // The bar lets Enter go on to the default handling after launching; the
    // desktop takes it.
    bool enterPassesOn = false;
    // The bar's right press goes on to the default handling; the desktop's
    // never does.
    bool rightPressPassesOn = false;
    // Near the left and right edges a carried icon turns the pages (the
    // desktop); near the top and bottom it scrolls the list (the bar).
    IconCarry::EdgeMode edges = IconCarry::EdgeMode::TurnPages;
    // A press on empty space clears the selection on the desktop; on the
    // bar it only scrolls, and the selection stays.
    bool emptyPressKeepsSelection = false;
};

// What the view does after an event, in this order.
struct IconViewStep {
    // A press (left or right) found a carried icon to put back, and did
    // nothing else; the view does nothing more of its own either.
    bool cancelledCarry = false;
    // Which icon draws highlighted now (NO_ICON: no change); the icons'
    // look changed, so the view repaints what changed.
    uint64_t unhighlight = NO_ICON;
    uint64_t highlight = NO_ICON;
    bool refresh = false;
    // The selection moved to another icon: tell screen readers.
    bool focus = false;
    // The press lies on an icon, which is the selection now.
    bool onIcon = false;
    // Start this icon's program.
    uint64_t launch = NO_ICON;
    // Carry this out (its `consumed` says the message was the carry's).
    bool hasCarry = false;
    CarryStep carry;
    // The add/delete menu, at the press.
    enum class Menu { None, Add, Delete } menu = Menu::None;
    bool menuReadOnly = false;
    // An arrow key: the view moves the selection by its own geometry, a
    // SelectionDirection (-1: none).
    int move = -1;
    // A key message is taken: it goes no further.
    bool taken = false;
    // The message goes on to the default handling.
    bool passOn = true;
};

class IconViewController {
public:
    IconViewController(const IIconSlots& icons, IconViewTraits traits);

    uint64_t Selected() const { return m_nSelected; }
    uint64_t MenuTarget() const { return m_nMenuTarget; }
    const IconViewTraits& Traits() const { return m_traits; }

    // The slots a carry works in, given again whenever the view's layout or
    // size changed; a carry that runs keeps the grid it started with.
    void SetCarryGrid(std::shared_ptr<const ICarryGrid> grid, Point clientSize);
    bool IsCarrying() const { return m_pCarry && m_pCarry->IsCarrying(); }
    bool IsHolding() const { return m_pCarry && m_pCarry->IsHolding(); }
    // The running carry, for where it shows the icons; nullptr when none ran yet.
    const IconCarry* Carry() const { return m_pCarry.get(); }

    // A left press at `content` of page `page` (the page shown; client
    // point `client`, scroll offset `scroll`). `onIcons`: the press may hit
    // an icon (not on the desktop's title bar). Without a carry to cancel,
    // a press on an icon selects it and may start a carry; elsewhere the
    // view does its own press, and the selection is cleared unless the
    // traits keep it.
    [[nodiscard]] IconViewStep Press(int page, Point content, bool onIcons, Point client, int scroll, uint32_t now);
    [[nodiscard]] IconViewStep Move(Point client, int scroll, uint32_t now);
    // A release, first to the carry: when the step's carry is consumed the
    // release ends there. Otherwise the view ends its own drag, and when it
    // had none the release is a tap: Tap.
    [[nodiscard]] IconViewStep ReleaseCarry(Point client, int scroll, uint32_t now);
    // A release that ends neither a carry nor a drag, at `content` of `page`:
    // the highlight goes (the selection stays for Enter and the arrow keys),
    // and the selected icon starts when the release lies on it.
    [[nodiscard]] IconViewStep Tap(int page, Point content);
    // The second press of a double tap: the program starts once, whichever
    // of the two taps reached it.
    [[nodiscard]] IconViewStep DoubleTap(int page, Point content);
    // The carry's timer. `pagesIdle`: no snap runs, so a page may turn.
    [[nodiscard]] IconViewStep Tick(uint32_t now, int scroll, bool pagesIdle);
    // The capture went elsewhere, the mode was cancelled: a carried icon goes back.
    [[nodiscard]] IconViewStep Cancel();
    // A right press at `content` of `page`; `where` as the view knows it
    // (hitIcon is found here).
    [[nodiscard]] IconViewStep RightPress(int page, Point content, RightPressState where);
    [[nodiscard]] IconViewStep Key(IconKey key);

    // The selection to `serial`, highlighted, or none.
    [[nodiscard]] IconViewStep Select(uint64_t serial);
    [[nodiscard]] IconViewStep ClearSelection();
    // The icon a delete from the menu takes out: the menu's target, where it is now.
    IconSlot DeleteTarget() const;
    // `serial` was deleted: the menu's target and the tap that launched it
    // forget it, and no icon is selected any more.
    [[nodiscard]] IconViewStep Forget(uint64_t serial);

private:
    IconViewStep CarryStepOf(const CarryStep& carry);
    bool CancelCarry(IconViewStep& step);
    std::vector<int> Counts() const;

    const IIconSlots& m_icons;
    IconViewTraits m_traits;
    uint64_t m_nSelected = NO_ICON;
    uint64_t m_nMenuTarget = NO_ICON;
    TapLauncher m_taps;
    std::shared_ptr<const ICarryGrid> m_pGrid;
    Point m_clientSize;
    std::shared_ptr<const ICarryGrid> m_pCarryGrid;  // the grid of the carry that runs
    std::unique_ptr<IconCarry> m_pCarry;
};

}  // namespace lumora
