// Moving desktop icons by touch. The controller and IconCarry decide; this
// file takes the lifted icon out of its page list while it is carried,
// places the others where the carry shows them, moves the lifted picture and,
// on a drop, puts the icon in its new place and rewrites the sections it changed.
#include <windows.h>

#include "desktop/lumora_view_win.h"

namespace lumora {

void CLumoraView::InvalidateClient(const Rect& area)
{
    if (area.IsEmpty())
        return;
    const RECT rc = ToRECT(area);
    InvalidateRect(m_hWnd, &rc, FALSE);
}

void CLumoraView::ApplyCarry(const CarryStep& step)
{
    if (step.lift)
        LiftIcon(step.from);
    if (step.turn)
        ApplyPaging(m_paging.TurnPage(step.turn > 0, GetScrollPos()));
    if (step.end != CarryStep::End::None) {
        EndCarry(step);
        return;
    }
    if (step.replace) {
        PlaceCarried(m_icons, *m_controller.Carry(), Geometry(GetClientRect()).metrics);
        RefreshIcons();
    }
    // One composed frame per move: only the lifted picture's old and new places.
    if (step.moved && m_pPainter)
        InvalidateClient(m_pPainter->MoveLifted(m_controller.Carry()->LiftedOrigin()));
}

void CLumoraView::LiftIcon(const IconSlot& from)
{
    // The highlight goes; the selection stays for Enter, as after a tap.
    m_icons.Lift(from);
    if (!m_icons.Lifted())
        return;
    SetCapture();
    const RECT client = GetClientRect();
    ClipCursor(&client);
    EnsurePainter();
    InvalidateClient(m_pPainter->LiftIcon(*m_icons.Lifted(), m_controller.Carry()->LiftedOrigin()));
    RefreshIcons();
}

void CLumoraView::EndCarry(const CarryStep& step)
{
    // A drop the file cannot take puts the icon back where it was lifted.
    (void)m_icons.EndCarry(
        step, [this](const IconSlot& from, const IconSlot& to) { return SaveMovedIcons(Edits(), from, to); });
    LayoutAllPages(GetClientRect());
    if (m_pPainter)
        InvalidateClient(m_pPainter->DropLifted());
    RefreshIcons();
    // The carry has ended already, so the capture change this causes finds nothing to cancel.
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    ClipCursor(nullptr);
}

}  // namespace lumora
