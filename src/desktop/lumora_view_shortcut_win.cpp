// Adding and deleting desktop icons: the add/delete menu a right press shows,
// and the two messages it sends back. An add makes the icon's pictures from
// the program's own icon (unless a prepared bitmap is installed), appends it
// to the page shown and records it; a delete takes the pressed icon out,
// rewrites the page's section and removes pictures nothing names any more.
// Each takes effect only once its save landed: the screen shows what the
// file says.
#include <windows.h>

#include "desktop/lumora_view_win.h"
#include "shortcut/add_shortcut_menu_win.h"

namespace lumora {

void CLumoraView::HideAddMenu()
{
    if (m_pAddMenu)
        m_pAddMenu->Hide();
}

LRESULT CLumoraView::OnAddShortcut(WPARAM, LPARAM lParam)
{
    // No capacity test: the right press offers the add menu only on pages that are not full.
    if (!AddIcon(Edits(), ShownPage(), reinterpret_cast<const wchar_t*>(lParam)))
        return 0;
    LayoutAllPages(GetClientRect());
    RefreshIcons();
    return 0;
}

LRESULT CLumoraView::OnDeleteShortcut(WPARAM, LPARAM)
{
    const uint64_t removed = DeleteIcon(Edits());
    if (removed == NO_ICON)
        return 0;
    // An icon deleted while its pictures load takes none of them.
    if (m_pPictures)
        m_pPictures->Forget(removed);
    LayoutAllPages(GetClientRect());
    RefreshIcons();
    return 0;
}

}  // namespace lumora
