// Pointer and key input of the desktop view: selecting and launching icons,
// dragging and snapping the pages, the right-press menu, the arrow keys and
// the web search. The decisions are the icon-view controller's, PageScroller's
// and the rules in paging.h; this file turns messages into them and carries
// out the result.
#include <windows.h>

#include <string>

#include "desktop/lumora_view_win.h"
#include "desktop/paging.h"
#include "home/icon_keys_win.h"
#include "shortcut/add_shortcut_menu_win.h"

namespace lumora {

IconItem* CLumoraView::HitTestIcon(Point content) const
{
    const int page = ShownPage();
    const int i = m_icons.HitTest(page, content);
    return i < 0 ? nullptr : m_icons.Find(page)->at(static_cast<size_t>(i)).get();
}

void CLumoraView::ApplyPaging(const PagingStep& step)
{
    if (step.scroll) {
        SetScrollPos(step.position, true);
        // The search box belongs to the home page: it does not travel with a page turn.
        if (step.position != m_nHomePage * m_nPageWidth)
            m_search.Hide();
    }
    if (step.timer == PagingStep::Timer::Start)
        SetTimer(TIMER_PAGE_SNAP, PAGE_SNAP_PERIOD_MS);
    else if (step.timer == PagingStep::Timer::Stop)
        KillTimer(TIMER_PAGE_SNAP);
    if (step.capture) {
        SetCapture();
        // The view covers the screen from its origin, so its client
        // rectangle is the screen area to keep the cursor in.
        const RECT client = GetClientRect();
        ClipCursor(&client);
    }
    if (step.releaseCapture) {
        // After a lost capture the capture is another window's now.
        if (HasCapture())
            ReleaseCapture();
        ClipCursor(nullptr);
    }
    NotifyPageShown();
}

void CLumoraView::OnLButtonDown(UINT, POINT pt)
{
    // As a framework view does on mouse activation: keys go to the view
    // unless the focus is already inside it.
    HWND focus = GetFocus();
    if (focus != m_hWnd && !IsChild(m_hWnd, focus))
        SetFocus(m_hWnd);
    m_search.Hide();
    const Point client{pt.x, pt.y};
    const bool inTitleBar = m_titleBar.Contains(client);
    const int pos = GetScrollPos();
    const IconViewStep step = m_controller.Press(ShownPage(), {pt.x + pos, pt.y}, !inTitleBar, client, pos,
                                                 Ticks().Milliseconds());
    Apply(step);
    if (step.cancelledCarry) {
        Default();
        return;
    }
    // After the exit icon the window is closing: touch nothing more.
    if (inTitleBar && OnTitleBarPress(pt))
        return;
    if (!inTitleBar && !step.onIcon) {
        ApplyPaging(m_paging.PressEmpty(client));
        m_popup.SlideOut();
    }
    HideAddMenu();
    Default();
}

void CLumoraView::OnMouseMove(UINT, POINT pt)
{
    const IconViewStep carried = m_controller.Move({pt.x, pt.y}, GetScrollPos(), Ticks().Milliseconds());
    Apply(carried);
    if (carried.carry.consumed) {
        Default();
        return;
    }
    const int pos = GetScrollPos();
    if (m_paging.IsDragging()) {
        // Only the offset moves; the painter composes the visible page.
        ApplyPaging(m_paging.Move({pt.x, pt.y}, pos));
    } else if ((pt.x + pos) / m_nPageWidth == m_nHomePage && m_search.EditRect().Contains({pt.x, pt.y})) {
        m_search.Show(m_hWnd);
    } else if (HitTestIcon({pt.x + pos, pt.y})) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
    }
    Default();
}

void CLumoraView::OnLButtonUp(UINT, POINT pt)
{
    const int pos = GetScrollPos();
    const IconViewStep carried = m_controller.ReleaseCarry({pt.x, pt.y}, pos, Ticks().Milliseconds());
    Apply(carried);
    if (carried.carry.consumed) {
        // A lift neither launches nor drags, wherever it is put down.
    } else if (m_paging.IsDragging()) {
        // A release after a drag never launches, even over an icon.
        ApplyPaging(m_paging.Release({pt.x, pt.y}, pos));
    } else {
        Apply(m_controller.Tap(ShownPage(), {pt.x + pos, pt.y}));
    }
    Default();
}

void CLumoraView::OnLButtonDblClk(UINT, POINT pt)
{
    Apply(m_controller.DoubleTap(ShownPage(), {pt.x + GetScrollPos(), pt.y}));
    Default();
}

void CLumoraView::OnCaptureChanged(HWND newCapture)
{
    if (newCapture != m_hWnd) {
        Apply(m_controller.Cancel());
        ApplyPaging(m_paging.CaptureLost(GetScrollPos()));
    }
    Default();
}

void CLumoraView::OnCancelMode()
{
    Apply(m_controller.Cancel());
    ApplyPaging(m_paging.CaptureLost(GetScrollPos()));
    Default();
}

void CLumoraView::OnRButtonDown(UINT, POINT pt)
{
    const Point client{pt.x, pt.y};
    const int page = ShownPage();
    RightPressState where;
    where.idle = m_paging.IsIdle();
    where.inTitleBar = m_titleBar.Contains(client);
    where.pageFull = m_icons.HasPage(page) && m_icons.Count(page) >= RowsOnPage(page, m_nHomePage) * PAGE_COLUMNS;
    where.onSearchPicture = page == m_nHomePage && m_search.PictureRect().Contains(client);
    const IconViewStep step = m_controller.RightPress(page, {pt.x + GetScrollPos(), pt.y}, where);
    if (!step.cancelledCarry) {
        // The menu, and every icon it may act on, ready before it shows.
        CompleteStartup();
        m_search.Hide();
    }
    Apply(step);
    // The menu stays on the wallpaper.
    const SIZE limit = FirstWallpaperSize();
    if (step.menu != IconViewStep::Menu::None && m_pAddMenu)
        m_pAddMenu->PopUp(step.menu == IconViewStep::Menu::Delete ? MENU_DELETE : MENU_ADD, step.menuReadOnly ? 1 : 0,
                          client, limit.cx, limit.cy);
}

void CLumoraView::OnSnapTick()
{
    const PagingStep step = m_paging.Tick(GetScrollPos());
    ApplyPaging(step);
    if (step.passOn)
        Default();
}

void CLumoraView::MoveSelection(int direction)
{
    const int pos = GetScrollPos();
    const int page = ShownPage();
    const uint64_t selected = m_controller.Selected();
    const IconSlot at = m_icons.SlotOf(selected);
    SelectionState state;
    state.idle = m_paging.IsIdle();
    state.position = pos;
    state.pageHasEntry = m_icons.HasPage(page);
    state.rows = RowsOnPage(page, m_nHomePage);
    state.hasSelection = selected != NO_ICON;
    state.iconCount = m_icons.Count(page);
    state.selectedIndex = at.page == page ? at.index : -1;

    const SelectionMove move = DecideSelectionMove(m_paging, state, direction);
    switch (move.kind) {
    case SelectionMove::Kind::Nothing:
        break;
    case SelectionMove::Kind::Select:
        Apply(m_controller.Select(m_icons.SerialAt(page, move.index)));
        break;
    case SelectionMove::Kind::TurnPage:
        if (move.clearSelection)
            Apply(m_controller.ClearSelection());
        ApplyPaging(m_paging.TurnPage(move.forward, pos));
        break;
    }
}

bool CLumoraView::PreTranslateMessage(MSG& msg)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    const std::optional<IconKey> key = IconKeyOf(msg.wParam);
    if (!key)
        return false;
    // In the search box Enter searches and the arrows move its caret.
    if (m_search.Window() && msg.hwnd == m_search.Window() && *key != IconKey::Escape) {
        if (*key != IconKey::Enter)
            return false;
        m_search.Search(m_context.shell, m_hWnd);
        return true;
    }
    return OnIconKey(msg.wParam);
}

}  // namespace lumora
