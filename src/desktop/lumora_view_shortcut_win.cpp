// Adding and deleting desktop icons: the add/delete menu a right press shows,
// and the two messages it sends back. An add makes the icon's pictures from
// the program's own icon (unless a prepared bitmap is installed), appends it
// to the page shown and records it; a delete takes the pressed icon out,
// rewrites the page's section and removes pictures nothing names any more.
// Each takes effect only once its save landed: the screen shows what the
// file says.
#include <windows.h>

#include <algorithm>

#include "desktop/lumora_view_win.h"
#include "home/config.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_list.h"
#include "shortcut/icon_picture_win.h"

namespace lumora {

void CLumoraView::HideAddMenu()
{
    if (m_pAddMenu)
        m_pAddMenu->Hide();
}

std::vector<std::wstring> CLumoraView::PicturesInUse() const
{
    std::vector<std::wstring> pictures;
    for (const auto& page : m_pages) {
        const std::vector<std::wstring> some = PicturesOf(page.second);
        pictures.insert(pictures.end(), some.begin(), some.end());
    }
    const std::vector<std::wstring> named = PicturesNamedByFiles(m_context.folders);
    pictures.insert(pictures.end(), named.begin(), named.end());
    return lumora::PicturesInUse(pictures);
}

LRESULT CLumoraView::OnAddShortcut(WPARAM, LPARAM lParam)
{
    const auto* program = reinterpret_cast<const wchar_t*>(lParam);
    const std::wstring& folder = m_context.folders.desktopPic;
    NewShortcut added;
    if (!PrepareShortcut(program, folder, PicturesInUse(), m_hWnd, added))
        return 0;
    std::unique_ptr<IconItem> icon = CreateShortcutIcon(added, program, m_hWnd);
    if (!icon)
        return 0;
    const RECT rc = GetClientRect();
    // No capacity test: the right press offers the add menu only on pages that are not full.
    const int page = GetScrollPos() / m_nPageWidth;
    std::vector<std::unique_ptr<IconItem>>& list = m_pages[page];
    // Only the new index and the count: the rest of the section stays as it is.
    if (!AppendDesktopIcon(m_strIniPath, page, RecordOf(*icon, folder), static_cast<int>(list.size()) + 1)) {
        // Not added after all, and the pictures made for it go with it.
        RemovePictures(PicturesToRemove(true, added.imagePath, PicturesInUse(), folder));
        return 0;
    }
    list.push_back(std::move(icon));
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
    // An emptied list keeps its page entry.
    std::vector<std::unique_ptr<IconItem>>& list = it->second;
    const std::wstring& folder = m_context.folders.desktopPic;
    const auto pos = std::find_if(list.begin(), list.end(),
                                  [this](const auto& icon) { return icon.get() == m_pMenuTarget; });
    const IconDelete plan = PlanDelete(RecordsOf(list, folder), static_cast<int>(pos - list.begin()));
    // A save that fails leaves the icon where it is, as the file still has it.
    if (plan.refused || !SaveDesktopPage(m_strIniPath, page, &plan.save))
        return 0;
    const std::unique_ptr<IconItem> removed = EraseIcon(list, static_cast<size_t>(pos - list.begin()), m_pSelected,
                                                        m_pMenuTarget);
    m_taps.Forget(removed.get());
    if (m_pPictures)
        m_pPictures->Forget(removed->Serial());
    RemovePictures(PicturesToRemove(true, removed->GetImagePath(), PicturesInUse(), folder));

    LayoutAllPages(rc);
    RefreshIcons();
    return 0;
}

LRESULT CLumoraView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ADD_SHORTCUT)
        return OnAddShortcut(wParam, lParam);
    if (msg == WM_DELETE_SHORTCUT)
        return OnDeleteShortcut(wParam, lParam);
    LRESULT result = 0;
    if (m_access.Handle(m_hWnd, msg, wParam, lParam, result))
        return result;
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace lumora
