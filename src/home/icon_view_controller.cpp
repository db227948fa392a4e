/*
 * Turns input events into IconViewStep values that the view carries out; the icon lists are read
 * through IIconSlots and never changed here. A press on an icon selects it and, once SetCarryGrid
 * has supplied a grid, starts a fresh IconCarry, which Move, Tick and ReleaseCarry then feed. The
 * selection, the menu target and the tap launcher remember icons by serial, so they survive icons
 * changing slots. After a delete, Forget has to be called to drop that serial.
 */
#include "home/icon_view_controller.h"

#include <utility>

namespace lumora {

// The first match wins, so the order is the rule: an icon on a full page still gets its delete
// menu, and a full page hides the search picture's own case.
RightPressAction DecideRightPress(const RightPressState& state)
{
    if (!state.idle || state.inTitleBar)
        return RightPressAction::Ignore;
    if (state.hitIcon)
        return RightPressAction::DeleteMenu;
    if (state.pageFull)
        return RightPressAction::KeepSelection;
    if (state.onSearchPicture)
        return RightPressAction::ClearOnly;
    return RightPressAction::AddMenu;
}

IconViewController::IconViewController(const IIconSlots& icons, IconViewTraits traits)
    : m_icons(icons), m_traits(traits)
{
}

void IconViewController::SetCarryGrid(std::shared_ptr<const ICarryGrid> grid, Point clientSize)
{
    // Stored for the next press on an icon; m_pCarryGrid, which a running carry uses, is left
    // alone. With a null grid, presses still select but start no carry.
    m_pGrid = std::move(grid);
    m_clientSize = clientSize;
}

std::vector<int> IconViewController::Counts() const
{
    // Sized by the carry's grid and not by the lists, so m_pCarryGrid must be set; Press calls
    // this after checking it.
    std::vector<int> counts(static_cast<size_t>(m_pCarryGrid->PageCount()), 0);
    for (size_t p = 0; p < counts.size(); ++p)
        counts[p] = m_icons.Count(static_cast<int>(p));
    return counts;
}

IconViewStep IconViewController::CarryStepOf(const CarryStep& carry)
{
    IconViewStep step;
    step.hasCarry = true;
    step.carry = carry;
    return step;
}

bool IconViewController::CancelCarry(IconViewStep& step)
{
    // A mere hold is cancelled too, but returns false: callers go on with their own work and must
    // still pass on the carry step filled in here.
    if (!IsCarrying() && !IsHolding())
        return false;
    const bool carrying = IsCarrying();
    step.hasCarry = true;
    step.carry = m_pCarry->Cancel();
    return carrying;
}

IconViewStep IconViewController::Select(uint64_t serial)
{
    IconViewStep step;
    // When the selected icon is pressed again both serials are equal. IconLists::Highlight
    // switches off first and on second, so the icon ends highlighted.
    step.unhighlight = m_nSelected;
    step.highlight = serial;
    step.refresh = true;
    step.focus = true;
    m_nSelected = serial;
    return step;
}

IconViewStep IconViewController::ClearSelection()
{
    IconViewStep step;
    // With no selection the step stays empty, which spares the view a repaint.
    if (m_nSelected == NO_ICON)
        return step;
    step.unhighlight = std::exchange(m_nSelected, NO_ICON);
    step.refresh = true;
    return step;
}

IconViewStep IconViewController::Press(int page, Point content, bool onIcons, Point client, int scroll, uint32_t now)
{
    // Reported before the cancel check, so the tap launcher also hears of a press that only puts a
    // carried icon back.
    m_taps.Press();
    // A second finger while an icon is carried puts it back, and does nothing else.
    IconViewStep cancel;
    if (CancelCarry(cancel)) {
        cancel.cancelledCarry = true;
        return cancel;
    }
    const int index = onIcons ? m_icons.HitTest(page, content) : -1;
    if (index < 0) {
        IconViewStep step = onIcons && m_traits.emptyPressKeepsSelection ? IconViewStep{} : ClearSelection();
        // A hold that was cancelled still stops its timer.
        step.hasCarry = cancel.hasCarry;
        step.carry = cancel.carry;
        return step;
    }
    IconViewStep step = Select(m_icons.SerialAt(page, index));
    step.onIcon = true;
    // No carry runs now (a hold was cancelled above), and the lists may have
    // changed since the last one: a new carry on their slots.
    m_pCarry.reset();
    // Set only after the old carry is gone, since that carry was built on the grid this assignment
    // may release.
    m_pCarryGrid = m_pGrid;
    if (m_pCarryGrid) {
        m_pCarry = std::make_unique<IconCarry>(*m_pCarryGrid, m_clientSize, m_traits.edges);
        step.hasCarry = true;
        step.carry = m_pCarry->Press(client, page, index, m_icons.ReadOnlyAt(page, index), Counts(), scroll, now);
    }
    return step;
}

IconViewStep IconViewController::Move(Point client, int scroll, uint32_t now)
{
    // A carry object stays after its release until the next press on an icon, so later moves reach
    // it as well.
    if (!m_pCarry)
        return {};
    return CarryStepOf(m_pCarry->Move(client, scroll, now));
}

IconViewStep IconViewController::ReleaseCarry(Point client, int scroll, uint32_t now)
{
    if (!m_pCarry)
        return {};
    return CarryStepOf(m_pCarry->Release(client, scroll, now));
}

IconViewStep IconViewController::Tap(int, Point content)
{
    IconViewStep step;
    if (m_nSelected != NO_ICON) {
        // The highlight goes; the selection stays for Enter and the arrow keys.
        step.unhighlight = m_nSelected;
        step.refresh = true;
    }
    // The release is reported even with no selection or off the icon, with false as the hit, so
    // every press that ends as a tap is closed in the launcher.
    if (m_taps.Release(m_nSelected, m_nSelected != NO_ICON && m_icons.Hits(m_nSelected, content)))
        step.launch = m_nSelected;
    return step;
}

IconViewStep IconViewController::DoubleTap(int page, Point content)
{
    IconViewStep step;
    // Tested afresh instead of using the selection, because the second tap may lie on another icon
    // or on none.
    const int index = m_icons.HitTest(page, content);
    const uint64_t hit = index < 0 ? NO_ICON : m_icons.SerialAt(page, index);
    if (m_taps.DoubleClick(hit))
        step.launch = hit;
    return step;
}

IconViewStep IconViewController::Tick(uint32_t now, int scroll, bool pagesIdle)
{
    // A timer tick without a carry is answered with Stop, so a leftover timer does not keep
    // firing.
    if (!m_pCarry) {
        IconViewStep step = CarryStepOf({});
        step.carry.timer = CarryStep::Timer::Stop;
        return step;
    }
    return CarryStepOf(m_pCarry->Tick(now, scroll, pagesIdle));
}

IconViewStep IconViewController::Cancel()
{
    // The return value is not needed: hasCarry already tells the view whether there is something
    // to carry out.
    IconViewStep step;
    CancelCarry(step);
    return step;
}

IconViewStep IconViewController::RightPress(int page, Point content, RightPressState where)
{
    IconViewStep step;
    // Set before the first return, so each way out of this method keeps the view's pass-on rule.
    step.passOn = m_traits.rightPressPassesOn;
    if (CancelCarry(step)) {
        step.cancelledCarry = true;
        return step;
    }
    const int index = m_icons.HitTest(page, content);
    where.hitIcon = index >= 0;
    const RightPressAction action = DecideRightPress(where);
    if (action == RightPressAction::Ignore)
        return step;
    const uint64_t hit = index < 0 ? NO_ICON : m_icons.SerialAt(page, index);
    // Every action but Ignore renews the target. An empty spot stores NO_ICON, so a delete cannot
    // reach the icon of an earlier menu.
    m_nMenuTarget = hit;
    IconViewStep next;
    switch (action) {
    case RightPressAction::Ignore:
    case RightPressAction::KeepSelection:
        return step;
    case RightPressAction::ClearOnly:
        next = ClearSelection();
        break;
    case RightPressAction::AddMenu:
        next = ClearSelection();
        next.menu = IconViewStep::Menu::Add;
        break;
    case RightPressAction::DeleteMenu:
        next = Select(hit);
        next.menu = IconViewStep::Menu::Delete;
        next.menuReadOnly = m_icons.ReadOnlyAt(page, index);
        break;
    }
    // Select and ClearSelection return fresh steps, so the cancelled hold and the pass-on flag
    // have to be copied over.
    next.hasCarry = step.hasCarry;
    next.carry = step.carry;
    next.passOn = step.passOn;
    return next;
}

IconViewStep IconViewController::Key(IconKey key)
{
    IconViewStep step;
    switch (key) {
    case IconKey::Escape:
        // Escape is taken only when it puts a carried icon back; ending a hold lets the key go on.
        step.taken = CancelCarry(step);
        break;
    case IconKey::Enter:
        step.launch = m_nSelected;
        step.taken = !m_traits.enterPassesOn;
        break;
    case IconKey::Left:
        // Arrows leave `taken` false and the selection unchanged; the view finds the neighbour and
        // decides.
        step.move = MOVE_LEFT;
        break;
    case IconKey::Right:
        step.move = MOVE_RIGHT;
        break;
    case IconKey::Up:
        step.move = MOVE_UP;
        break;
    case IconKey::Down:
        step.move = MOVE_DOWN;
        break;
    }
    return step;
}

IconSlot IconViewController::DeleteTarget() const
{
    // The slot is looked up at the time of the delete, since the index may have shifted after the
    // menu opened.
    return m_nMenuTarget == NO_ICON ? IconSlot{} : m_icons.SlotOf(m_nMenuTarget);
}

IconViewStep IconViewController::Forget(uint64_t serial)
{
    if (m_nMenuTarget == serial)
        m_nMenuTarget = NO_ICON;
    m_taps.Forget(serial);
    // Clears the selection whichever icon was deleted. The step may name the deleted serial;
    // IconLists::Highlight skips serials it cannot find.
    return ClearSelection();
}

}  // namespace lumora
