// Pointer and key input of the desktop view: selecting and launching icons,
// dragging and snapping the pages, the right-press menu, the arrow keys and
// the web search. The decisions are PageScroller's and the rules in
// paging.h; this file turns messages into them and carries out the result.
#include <windows.h>

#include <string>

#include "desktop/lumora_view_win.h"
#include "desktop/paging.h"
#include "desktop/search_url.h"
#include "shortcut/add_shortcut_menu_win.h"

namespace lumora {

IconItem* CLumoraView::HitTestIcon(Point content) const
{
    auto it = m_pages.find(GetScrollPos() / m_nPageWidth);
    if (it == m_pages.end())
        return nullptr;
    for (const auto& icon : it->second) {
        if (icon->HitTest(content))
            return icon.get();
    }
    return nullptr;
}

void CLumoraView::ApplyPaging(const PagingStep& step)
{
    if (step.scroll) {
        SetScrollPos(step.position, true);
        // The search box belongs to the home page: it does not travel with a page turn.
        if (m_searchEdit && step.position != m_nHomePage * m_nPageWidth)
            ::ShowWindow(m_searchEdit, SW_HIDE);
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

void CLumoraView::SelectIcon(IconItem* icon)
{
    if (m_pSelected)
        m_pSelected->SetSelected(0);
    m_pSelected = icon;
    icon->SetSelected(1);
    RefreshIcons();
    NotifySelection();
}

void CLumoraView::ClearSelection()
{
    if (!m_pSelected)
        return;
    m_pSelected->SetSelected(0);
    m_pSelected = nullptr;
    RefreshIcons();
}

void CLumoraView::OnLButtonDown(UINT, POINT pt)
{
    // As a framework view does on mouse activation: keys go to the view
    // unless the focus is already inside it.
    HWND focus = GetFocus();
    if (focus != m_hWnd && !IsChild(m_hWnd, focus))
        SetFocus(m_hWnd);
    if (m_searchEdit)
        ::ShowWindow(m_searchEdit, SW_HIDE);
    m_taps.Press();
    // A second finger while an icon is carried puts it back, and does nothing else.
    if (CancelCarry()) {
        Default();
        return;
    }

    const Point client{pt.x, pt.y};
    if (m_rcTitleBar.Contains(client)) {
        ClearSelection();
        // After the exit icon the window is closing: touch nothing more.
        if (OnTitleBarPress(pt))
            return;
    } else if (IconItem* hit = HitTestIcon({pt.x + GetScrollPos(), pt.y})) {
        SelectIcon(hit);
        PressCarry(pt, hit);
    } else {
        ClearSelection();
        ApplyPaging(m_paging.PressEmpty(client));
        m_popup.SlideOut();
    }
    HideAddMenu();
    Default();
}

void CLumoraView::OnMouseMove(UINT, POINT pt)
{
    if (MoveCarry(pt)) {
        Default();
        return;
    }
    const int pos = GetScrollPos();
    if (m_paging.IsDragging()) {
        // Only the offset moves; the painter composes the visible page.
        ApplyPaging(m_paging.Move({pt.x, pt.y}, pos));
    } else if ((pt.x + pos) / m_nPageWidth == m_nHomePage && m_rcSearchEdit.Contains({pt.x, pt.y})) {
        CreateSearchEdit();
        if (m_searchEdit)
            ::ShowWindow(m_searchEdit, SW_SHOW);
    } else if (HitTestIcon({pt.x + pos, pt.y})) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
    }
    Default();
}

void CLumoraView::OnLButtonUp(UINT, POINT pt)
{
    const int pos = GetScrollPos();
    if (ReleaseCarry(pt)) {
        // A lift neither launches nor drags, wherever it is put down.
    } else if (m_paging.IsDragging()) {
        // A release after a drag never launches, even over an icon.
        ApplyPaging(m_paging.Release({pt.x, pt.y}, pos));
    } else {
        IconItem* icon = m_pSelected;
        if (icon) {
            // The highlight goes; the selection stays for Enter and the arrow keys.
            icon->SetSelected(0);
            RefreshIcons();
        }
        if (m_taps.Release(icon, icon && icon->GetRect().Contains({pt.x + pos, pt.y})))
            icon->LaunchIcon(m_context.shell);
    }
    Default();
}

void CLumoraView::OnLButtonDblClk(UINT, POINT pt)
{
    IconItem* hit = HitTestIcon({pt.x + GetScrollPos(), pt.y});
    if (m_taps.DoubleClick(hit))
        hit->LaunchIcon(m_context.shell);
    Default();
}

void CLumoraView::OnCaptureChanged(HWND newCapture)
{
    if (newCapture != m_hWnd) {
        CancelCarry();
        ApplyPaging(m_paging.CaptureLost(GetScrollPos()));
    }
    Default();
}

void CLumoraView::OnCancelMode()
{
    CancelCarry();
    ApplyPaging(m_paging.CaptureLost(GetScrollPos()));
    Default();
}

void CLumoraView::OnRButtonDown(UINT, POINT pt)
{
    if (CancelCarry())
        return;
    // The menu, and every icon it may act on, ready before it shows.
    CompleteStartup();
    if (m_searchEdit)
        ::ShowWindow(m_searchEdit, SW_HIDE);
    const Point client{pt.x, pt.y};
    const int pos = GetScrollPos();
    const int page = pos / m_nPageWidth;
    IconItem* hit = HitTestIcon({pt.x + pos, pt.y});
    auto it = m_pages.find(page);
    RightPressState state;
    state.idle = m_paging.IsIdle();
    state.inTitleBar = m_rcTitleBar.Contains(client);
    state.hitIcon = hit != nullptr;
    state.pageFull = it != m_pages.end() &&
                     static_cast<int>(it->second.size()) >= RowsOnPage(page, m_nHomePage) * PAGE_COLUMNS;
    state.onSearchPicture = page == m_nHomePage && m_rcSearchPicture.Contains(client);

    const RightPressAction action = DecideRightPress(state);
    if (action == RightPressAction::Ignore)
        return;
    m_pMenuTarget = hit;
    bool deleteMode = false;
    switch (action) {
    case RightPressAction::Ignore:
    case RightPressAction::KeepSelection:
        return;
    case RightPressAction::ClearOnly:
        ClearSelection();
        return;
    case RightPressAction::AddMenu:
        ClearSelection();
        break;
    case RightPressAction::DeleteMenu:
        SelectIcon(hit);
        deleteMode = true;
        break;
    }

    // The menu stays on the wallpaper.
    const SIZE limit = FirstWallpaperSize();
    if (m_pAddMenu)
        m_pAddMenu->PopUp(deleteMode ? MENU_DELETE : MENU_ADD, deleteMode && hit->IsReadOnly() ? 1 : 0, client,
                          limit.cx, limit.cy);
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
    const int page = pos / m_nPageWidth;
    auto it = m_pages.find(page);
    SelectionState state;
    state.idle = m_paging.IsIdle();
    state.position = pos;
    state.pageHasEntry = it != m_pages.end();
    state.rows = RowsOnPage(page, m_nHomePage);
    state.hasSelection = m_pSelected != nullptr;
    if (state.pageHasEntry) {
        const std::vector<std::unique_ptr<IconItem>>& icons = it->second;
        state.iconCount = static_cast<int>(icons.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            if (icons[i].get() == m_pSelected)
                state.selectedIndex = static_cast<int>(i);
        }
    }

    const SelectionMove move = DecideSelectionMove(m_paging, state, direction);
    switch (move.kind) {
    case SelectionMove::Kind::Nothing:
        break;
    case SelectionMove::Kind::Select:
        SelectIcon(it->second[move.index].get());
        break;
    case SelectionMove::Kind::TurnPage:
        if (move.clearSelection)
            ClearSelection();
        ApplyPaging(m_paging.TurnPage(move.forward, pos));
        break;
    }
}

bool CLumoraView::PreTranslateMessage(MSG& msg)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    const bool inSearchBox = m_searchEdit && msg.hwnd == m_searchEdit;
    switch (msg.wParam) {
    case VK_ESCAPE:
        return CancelCarry();
    case VK_RETURN:
        if (inSearchBox) {
            const int length = GetWindowTextLengthW(m_searchEdit);
            std::wstring text(static_cast<size_t>(length) + 1, L'\0');
            text.resize(static_cast<size_t>(GetWindowTextW(m_searchEdit, text.data(), length + 1)));
            // Whether a browser opened is not looked at.
            (void)m_context.shell.Open(BuildSearchUrl(SearchUrlBase, text), L"", L"", SW_SHOWNORMAL, m_hWnd);
        } else if (m_pSelected) {
            m_pSelected->LaunchIcon(m_context.shell);
        }
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (!inSearchBox) {
            const int direction = msg.wParam == VK_LEFT    ? MOVE_LEFT
                                  : msg.wParam == VK_RIGHT ? MOVE_RIGHT
                                  : msg.wParam == VK_UP    ? MOVE_UP
                                                           : MOVE_DOWN;
            MoveSelection(direction);
        }
        return false;
    default:
        return false;
    }
}

}  // namespace lumora
