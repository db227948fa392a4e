// Adding and deleting desktop icons: the add/delete menu a right press shows,
// and the two messages it sends back. An add makes the icon's pictures from
// the program's own icon (unless a prepared bitmap is installed), appends it
// to the page shown and records it; a delete takes the pressed icon out,
// rewrites the page's section and removes pictures no other icon shows.
#include <windows.h>

#include <algorithm>

#include "home/config.h"
#include "desktop/lumora_view_win.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_picture_win.h"

namespace lumora {

void CLumoraView::HideAddMenu()
{
    if (m_pAddMenu)
        m_pAddMenu->Hide();
}

bool CLumoraView::IsPictureUsed(const std::wstring& path) const
{
    for (const auto& page : m_pages) {
        for (IconItem* icon : page.second) {
            if (icon->UsesImage(path))
                return true;
        }
    }
    return false;
}

LRESULT CLumoraView::OnAddShortcut(WPARAM, LPARAM lParam)
{
    const auto* program = reinterpret_cast<const wchar_t*>(lParam);
    NewShortcut added;
    if (!PrepareShortcut(program, m_context.folders.desktopPic, m_hWnd, added))
        return 0;
    const RECT rc = GetClientRect();
    auto* icon = new IconItem(added.imagePath, added.caption, program, L"", 0);
    // No capacity test: the right press offers the add menu only on pages that are not full.
    const int page = GetScrollPos() / m_nPageWidth;
    std::vector<IconItem*>& list = m_pages[page];
    list.push_back(icon);
    // Only the new index and the count: the rest of the section stays as it is.
    (void)AppendDesktopIcon(m_strIniPath, page, RecordOf(*icon), static_cast<int>(list.size()));
    LayoutAllPages(rc);
    RefreshIcons();
    return 0;
}

LRESULT CLumoraView::OnDeleteShortcut(WPARAM, LPARAM)
{
    const RECT rc = GetClientRect();
    const int page = GetScrollPos() / m_nPageWidth;
    auto it = m_pages.find(page);
    if (it == m_pages.end() || !m_pMenuTarget)
        return 0;
    std::vector<IconItem*>& list = it->second;
    auto pos = std::find(list.begin(), list.end(), m_pMenuTarget);
    if (pos == list.end())
        return 0;
    IconItem* target = m_pMenuTarget;
    if (target->IsReadOnly())
        return 0;

    const std::wstring picture = target->GetImagePath();
    m_pMenuTarget = nullptr;
    m_pSelected = nullptr;
    m_taps.Forget(target);
    // An emptied list keeps its page entry.
    list.erase(pos);

    const std::vector<IconRecord> records = RecordsOf(list);
    // The pictures go only once the file no longer names them: a file that
    // cannot be written would otherwise name a missing picture at the next start.
    if (SaveDesktopPage(m_strIniPath, page, &records) && !IsPictureUsed(picture))
        DeleteUnusedPictures(picture, m_context.folders.desktopPic);

    LayoutAllPages(rc);
    RefreshIcons();
    delete target;
    return 0;
}

LRESULT CLumoraView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ADD_SHORTCUT)
        return OnAddShortcut(wParam, lParam);
    if (msg == WM_DELETE_SHORTCUT)
        return OnDeleteShortcut(wParam, lParam);
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace lumora
