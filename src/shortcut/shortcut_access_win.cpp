// The drawer, the shortcut bar and the add/delete menu for screen readers:
// their models handed to the platform-free trees, and a reader's action done
// as a tap does it.
#include <windows.h>

#include "home/icon_item_win.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/dock_access.h"
#include "shortcut/shortcut_dlg_win.h"
#include "shortcut/shotcut_view_win.h"

namespace lumora {

namespace {

constexpr int ACTION_TAP = 0;

// The part of a window's client area that is on the screen, in client coordinates.
Rect VisiblePart(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&screen), 2);
    return IsWindowVisible(hwnd) ? Intersect(FromRECT(client), FromRECT(screen)) : Rect{};
}

}  // namespace

AccNode CShotCutView::AccessibleTree()
{
    std::vector<IconAccessFacts> icons;
    for (const auto& icon : GetIcons())
        icons.push_back(IconAccessFacts{icon->GetCaption(), icon->GetRect(), static_cast<int>(icon->Serial()),
                                        icon->Serial() == m_controller.Selected()});
    return DockAccessTree(icons, m_scroller.ScrollY(), VisiblePart(m_hWnd), ACTION_TAP);
}

void CShotCutView::DoAccessibleAction(int action, int item)
{
    // Child ids are serials, which start at 1.
    if (action != ACTION_TAP || item <= 0)
        return;
    if (IconItem* icon = m_icons.Get(static_cast<uint64_t>(item)))
        icon->LaunchIcon(m_context.shell);
}

LRESULT CShortCutDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_access.Handle(m_hWnd, msg, wParam, lParam, result))
        return result;
    return CDialog::WindowProc(msg, wParam, lParam);
}

AccNode CShortCutDlg::AccessibleTree()
{
    return DrawerAccessTree(m_rcHandle, m_slide.IsOpen(), ACTION_TAP);
}

void CShortCutDlg::DoAccessibleAction(int action, int)
{
    if (action != ACTION_TAP || m_slide.IsDragging())
        return;
    // A press and a release on the same point of the handle.
    const Point centre{(m_rcHandle.left + m_rcHandle.right) / 2, (m_rcHandle.top + m_rcHandle.bottom) / 2};
    m_slide.Press(centre);
    if (m_slide.Release(centre))
        SetTimer(TIMER_SLIDE, SLIDE_PERIOD_MS);
    InvalidateHandle();
}

AccNode CAddShortCutMenu::AccessibleTree()
{
    return MenuAccessTree(FromRECT(GetClientRect()), m_nMode == MENU_DELETE, ACTION_TAP);
}

void CAddShortCutMenu::DoAccessibleAction(int action, int)
{
    if (action == ACTION_TAP && IsWindowVisible())
        OnLButtonDown(0, POINT{0, 0});
}

}  // namespace lumora
