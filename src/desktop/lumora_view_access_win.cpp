// The desktop view for screen readers: the facts of its models handed to the
// platform-free tree, a reader's action done as a tap does it, and the focus
// told to readers when the selection or the page shown changes.
#include <windows.h>

#include "desktop/desktop_access.h"
#include "desktop/lumora_view_win.h"
#include "desktop/title_strip.h"

namespace lumora {

AccNode CLumoraView::AccessibleTree()
{
    DesktopFacts facts;
    facts.pageCount = m_nPageCount;
    facts.pageWidth = m_nPageWidth;
    facts.height = FirstWallpaperSize().cy;
    facts.scrollPos = m_nScrollPos;
    for (const auto& [page, icons] : m_icons.All()) {
        std::vector<DesktopIconFacts>& list = facts.pages[page];
        for (const auto& icon : icons) {
            list.push_back(DesktopIconFacts{icon->GetCaption(), icon->GetRect(), static_cast<int>(icon->Serial()),
                                            icon->Serial() == m_controller.Selected()});
        }
    }
    facts.titleBar = m_titleBar.GetRect();
    const TitleBarIcons& icons = m_titleBar.Icons();
    for (size_t i = 0; i < icons.size() && i < facts.title.icons.size(); ++i) {
        facts.title.icons[i] = icons[i]->GetRect();
        facts.title.enabled[i] = icons[i]->IsEnabled() != 0;
    }
    if (const CBatteryGauge* battery = m_titleBar.Battery()) {
        facts.title.battery = battery->GetRect();
        facts.title.batteryLevel = battery->GetLevel();
        facts.title.charging = battery->IsCharging();
        facts.clock = ClockRect(m_nPageWidth, battery->GetRect().bottom);
    }
    facts.clockText = ClockText(Clock().Local());
    return DesktopAccessTree(facts);
}

void CLumoraView::DoAccessibleAction(int action, int item)
{
    if (action == DESKTOP_ACTION_TITLE && item >= 0 && static_cast<size_t>(item) < m_titleBar.Icons().size()) {
        const Rect rc = m_titleBar.Icons()[static_cast<size_t>(item)]->GetRect();
        Apply(m_controller.ClearSelection());
        // As a press at the icon's centre; after the exit icon the view may be gone.
        if (OnTitleBarPress(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}))
            return;
        HideAddMenu();
        return;
    }
    // Child ids of icons are their serials, which start at 1.
    if (action != DESKTOP_ACTION_ICON || item <= 0)
        return;
    if (IconItem* icon = m_icons.Get(static_cast<uint64_t>(item)))
        icon->LaunchIcon(m_context.shell);
}

void CLumoraView::NotifySelection()
{
    const IconSlot at = m_icons.SlotOf(m_controller.Selected());
    if (at.page >= 0)
        CAccessibleHost::Notify(EVENT_OBJECT_FOCUS, m_hWnd, DesktopIconChildId(at.page, at.index));
}

void CLumoraView::NotifyPageShown()
{
    if (!m_hWnd || m_nPageWidth <= 0 || !m_paging.IsIdle())
        return;
    const int page = m_nScrollPos / m_nPageWidth;
    if (page == m_nAnnouncedPage)
        return;
    const bool first = m_nAnnouncedPage < 0;
    m_nAnnouncedPage = page;
    if (first)
        return;
    // The selection, when the turn kept it on the page, else the page's group.
    const IconSlot at = m_icons.SlotOf(m_controller.Selected());
    if (at.page == page)
        CAccessibleHost::Notify(EVENT_OBJECT_FOCUS, m_hWnd, DesktopIconChildId(page, at.index));
    else
        CAccessibleHost::Notify(EVENT_OBJECT_FOCUS, m_hWnd, DesktopPageChildId(page));
}

}  // namespace lumora
