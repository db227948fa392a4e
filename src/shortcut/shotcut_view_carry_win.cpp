// Moving bar icons by touch, as on the desktop: IconCarry decides; the bar
// takes the lifted icon out of its list while it is carried, scrolls near its
// top and bottom edges and rewrites its file on a drop.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "home/config.h"
#include "home/icon_item_win.h"
#include "home/lifted_icon.h"
#include "shortcut/icon_list.h"
#include "shortcut/icon_picture_win.h"
#include "shortcut/shotcut_view_win.h"

namespace lumora {

bool CShotCutView::IsCarrying() const
{
    return m_pCarry && m_pCarry->IsCarrying();
}

void CShotCutView::PressCarry(POINT pt, IconItem* hit)
{
    // The list may have changed since the last carry: its slots with it.
    if (!m_pCarry || (!m_pCarry->IsHolding() && !m_pCarry->IsCarrying())) {
        const RECT rc = GetClientRect();
        m_pCarry.reset();
        m_pCarryGrid = std::make_unique<DockCarryGrid>(static_cast<int>(m_icons.size()), m_nPanelWidth, m_nColumnHeight,
                                                       m_metrics);
        m_pCarry = std::make_unique<IconCarry>(*m_pCarryGrid, Point{rc.right, rc.bottom},
                                               IconCarry::EdgeMode::ScrollList);
    }
    ApplyCarry(m_pCarry->Press({pt.x, pt.y}, 0, IndexOf(hit), hit->IsReadOnly() != 0,
                               {static_cast<int>(m_icons.size())}, m_scroller.ScrollY(), Ticks().Milliseconds()));
}

bool CShotCutView::CancelCarry()
{
    if (!m_pCarry || (!m_pCarry->IsCarrying() && !m_pCarry->IsHolding()))
        return false;
    const bool carrying = m_pCarry->IsCarrying();
    ApplyCarry(m_pCarry->Cancel());
    return carrying;
}

void CShotCutView::ApplyCarry(const CarryStep& step)
{
    if (step.timer == CarryStep::Timer::Start)
        SetTimer(TIMER_ICON_CARRY, ICON_CARRY_PERIOD_MS);
    else if (step.timer == CarryStep::Timer::Stop)
        KillTimer(TIMER_ICON_CARRY);
    if (step.lift && step.from.index >= 0 && step.from.index < static_cast<int>(m_icons.size())) {
        m_pLifted = std::move(m_icons[static_cast<size_t>(step.from.index)]);
        m_icons.erase(m_icons.begin() + step.from.index);
        m_pLifted->SetSelected(0);
        if (!MakeLiftedIcon(*m_pLifted, m_lifted))
            m_lifted.Release();
        RECT rc = GetClientRect();
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        HideMenu();
        SetCapture();
        ClipCursor(&rc);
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
    if (step.replace && m_pLifted) {
        for (size_t k = 0; k < m_icons.size(); ++k) {
            const Point at = m_pCarry->PlaceOf(0, static_cast<int>(k));
            PlaceItem(*m_icons[k], IconRectsAt(at.x, at.y, m_metrics));
        }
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
    if (m_pCarry)
        ApplyCarry(m_pCarry->Tick(Ticks().Milliseconds(), m_scroller.ScrollY(), true));
    else
        KillTimer(TIMER_ICON_CARRY);
}

void CShotCutView::EndCarry(const CarryStep& step)
{
    const bool carried = m_pLifted != nullptr;
    m_lifted.Release();
    if (carried) {
        const bool drop = step.end == CarryStep::End::Drop;
        const int at = std::clamp(drop ? step.to.index : step.from.index, 0, static_cast<int>(m_icons.size()));
        m_icons.insert(m_icons.begin() + at, std::move(m_pLifted));
        // A drop the file cannot take puts the icon back where it was lifted.
        if (drop && !SaveDock(m_strIniPath, RecordsOf(m_icons, m_context.folders.pic))) {
            MoveIcon(m_icons, static_cast<size_t>(at), m_icons, step.from.index);
        }
    }
    LayoutIcons();
    RefreshIcons();
    // The carry has ended already, so the capture change this causes finds nothing to cancel.
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    ClipCursor(nullptr);
}

void CShotCutView::PaintLifted()
{
    if (!m_pLifted || m_lifted.IsNull() || !m_pFrame || m_pFrame->IsNull())
        return;
    const Point origin = m_pCarry->LiftedOrigin();
    BlendOver(m_pFrame->Span(), {origin.x - LIFTED_GROWTH / 2, origin.y - LIFTED_GROWTH / 2}, m_lifted.Span(),
              m_lifted.Span().Bounds());
}

}  // namespace lumora
