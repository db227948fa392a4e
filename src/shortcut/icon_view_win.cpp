/*
 * Turns the controller's decisions into window effects for an icon view: a key becomes an
 * IconViewStep here, and Apply carries out any step through the virtual hooks that a derived view
 * supplies. The two add/delete messages go to their hooks first, the screen readers' host is asked
 * next, and CWnd gets the rest.
 */
#include "shortcut/icon_view_win.h"

#include "home/icon_keys_win.h"
#include "shortcut/icon_picture_win.h"

namespace lumora {

CIconView::CIconView(const AppContext& context, IconViewTraits traits, std::unique_ptr<IIconFile> file,
                     const std::wstring& pictureFolder)
    : m_context(context), m_controller(m_icons, traits), m_pFile(std::move(file)), m_strPictureFolder(pictureFolder)
{
}

void CIconView::Apply(const IconViewStep& step)
{
    m_icons.Highlight(step);
    if (step.refresh)
        RefreshIcons();
    if (step.focus)
        NotifySelection();
    if (step.hasCarry) {
        if (step.carry.timer == CarryStep::Timer::Start)
            SetTimer(TIMER_ICON_CARRY, ICON_CARRY_PERIOD_MS);
        else if (step.carry.timer == CarryStep::Timer::Stop)
            KillTimer(TIMER_ICON_CARRY);
        ApplyCarry(step.carry);
    }
    // A launch serial that matches no icon gives nullptr, so nothing starts.
    if (IconItem* icon = m_icons.Get(step.launch))
        icon->LaunchIcon(m_context.shell);
}

bool CIconView::OnIconKey(WPARAM vk)
{
    const std::optional<IconKey> key = IconKeyOf(vk);
    if (!key)
        return false;
    const IconViewStep step = m_controller.Key(*key);
    Apply(step);
    // The arrow comes after Apply because MoveSelection works by the view's own geometry; a
    // negative move means no arrow.
    if (step.move >= 0)
        MoveSelection(step.move);
    return step.taken;
}

IconEdits CIconView::Edits()
{
    return IconEdits{m_icons, m_controller, *m_pFile, m_strPictureFolder, m_context.folders, m_hWnd};
}

LRESULT CIconView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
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
