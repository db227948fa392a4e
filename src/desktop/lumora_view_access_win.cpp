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
    for (const auto& [page, icons] : m_pages) {
        std::vector<DesktopIconFacts>& list = facts.pages[page];
        for (const auto& icon : icons) {
            list.push_back(DesktopIconFacts{icon->GetCaption(), icon->GetRect(), static_cast<int>(icon->Serial()),
                                            icon.get() == m_pSelected});
        }
    }
    facts.titleBar = m_rcTitleBar;
    for (size_t i = 0; i < m_titleIcons.size() && i < facts.title.icons.size(); ++i) {
        facts.title.icons[i] = m_titleIcons[i]->GetRect();
        facts.title.enabled[i] = m_titleIcons[i]->IsEnabled() != 0;
    }
    if (m_pBattery) {
        facts.title.battery = m_pBattery->GetRect();
        facts.title.batteryLevel = m_pBattery->GetLevel();
        facts.title.charging = m_pBattery->IsCharging();
        facts.clock = ClockRect(m_nPageWidth, m_pBattery->GetRect().bottom);
    }
    facts.clockText = ClockText(Clock().Local());
    return DesktopAccessTree(facts);
}

void CLumoraView::DoAccessibleAction(int action, int item)
{
    if (action == DESKTOP_ACTION_TITLE && item >= 0 && static_cast<size_t>(item) < m_titleIcons.size()) {
        const Rect rc = m_titleIcons[static_cast<size_t>(item)]->GetRect();
        ClearSelection();
        // As a press at the icon's centre; after the exit icon the view may be gone.
        if (OnTitleBarPress(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}))
            return;
        HideAddMenu();
        return;
    }
    if (action != DESKTOP_ACTION_ICON)
        return;
    for (const auto& entry : m_pages) {
        for (const auto& icon : entry.second) {
            if (static_cast<int>(icon->Serial()) == item) {
                icon->LaunchIcon(m_context.shell);
                return;
            }
        }
    }
}

void CLumoraView::NotifySelection()
{
    for (const auto& [page, icons] : m_pages) {
        for (size_t i = 0; i < icons.size(); ++i) {
            if (icons[i].get() == m_pSelected) {
                CAccessibleHost::Notify(EVENT_OBJECT_FOCUS, m_hWnd, DesktopIconChildId(page, static_cast<int>(i)));
                return;
            }
        }
    }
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
    auto it = m_pages.find(page);
    if (m_pSelected && it != m_pages.end()) {
        for (size_t i = 0; i < it->second.size(); ++i) {
            if (it->second[i].get() == m_pSelected) {
                CAccessibleHost::Notify(EVENT_OBJECT_FOCUS, m_hWnd, DesktopIconChildId(page, static_cast<int>(i)));
                return;
            }
        }
    }
    CAccessibleHost::Notify(EVENT_OBJECT_FOCUS, m_hWnd, DesktopPageChildId(page));
}

}  // namespace lumora
