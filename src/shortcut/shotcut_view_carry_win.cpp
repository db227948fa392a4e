// Moving bar icons by touch, as on the desktop: the controller and IconCarry
// decide; the bar scrolls near its top and bottom edges, draws the lifted
// picture over its frame and rewrites its file on a drop.
#include <windows.h>

#include <algorithm>

#include "home/icon_item_win.h"
#include "home/lifted_icon.h"
#include "shortcut/shotcut_view_win.h"

namespace lumora {

void CShotCutView::ApplyCarry(const CarryStep& step)
{
    if (step.lift) {
        m_icons.Lift(step.from);
        if (!m_icons.Lifted() || !MakeLiftedIcon(*m_icons.Lifted(), m_lifted))
            m_lifted.Release();
        CapturePointer();
        RefreshIcons();
    }
    if (step.scrollBy) {
        const int y = std::clamp(m_scroller.ScrollY() + step.scrollBy, 0, m_scroller.MaxScroll());
        if (y != m_scroller.ScrollY()) {
            m_scroller.SetScrollY(y);
            Invalidate(false);
        }
    }
    if (step.end != CarryStep::End::None) {
        EndCarry(step);
        return;
    }
    if (step.replace && m_icons.Lifted()) {
        PlaceCarried(m_icons, *m_controller.Carry(), m_metrics);
        RefreshIcons();
    }
    // The cached layers are reused: a step costs a composition and a copy, as a drag's does.
    if (step.moved)
        Invalidate(false);
}

void CShotCutView::OnTimer(UINT_PTR id)
{
    if (id != TIMER_ICON_CARRY) {
        Default();
        return;
    }
    Apply(m_controller.Tick(Ticks().Milliseconds(), m_scroller.ScrollY(), true));
}

void CShotCutView::EndCarry(const CarryStep& step)
{
    m_lifted.Release();
    // A drop the file cannot take puts the icon back where it was lifted.
    (void)m_icons.EndCarry(
        step, [this](const IconSlot& from, const IconSlot& to) { return SaveMovedIcons(Edits(), from, to); });
    LayoutIcons();
    RefreshIcons();
    // The carry has ended already, so the capture change this causes finds nothing to cancel.
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    ClipCursor(nullptr);
}

void CShotCutView::PaintLifted()
{
    if (!m_icons.Lifted() || m_lifted.IsNull() || !m_pFrame || m_pFrame->IsNull())
        return;
    const Point origin = m_controller.Carry()->LiftedOrigin();
    BlendOver(m_pFrame->Span(), {origin.x - LIFTED_GROWTH / 2, origin.y - LIFTED_GROWTH / 2}, m_lifted.Span(),
              m_lifted.Span().Bounds());
}

}  // namespace lumora
