// Moving desktop icons by touch. IconCarry decides; this file takes the
// lifted icon out of its page list while it is carried, places the others
// where the carry shows them, moves the lifted picture and, on a drop, puts
// the icon in its new place and rewrites the sections it changed.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "desktop/lumora_view_win.h"
#include "home/config.h"
#include "shortcut/icon_list.h"
#include "shortcut/icon_picture_win.h"

namespace lumora {

bool CLumoraView::IsCarrying() const
{
    return m_pCarry && m_pCarry->IsCarrying();
}

void CLumoraView::InvalidateClient(const Rect& area)
{
    if (area.IsEmpty())
        return;
    const RECT rc = ToRECT(area);
    InvalidateRect(m_hWnd, &rc, FALSE);
}

void CLumoraView::PressCarry(POINT pt, IconItem* hit)
{
    if (!m_pCarry) {
        const RECT rc = GetClientRect();
        m_pCarryGrid = std::make_unique<DesktopCarryGrid>(Geometry(rc), m_nPageCount);
        m_pCarry = std::make_unique<IconCarry>(*m_pCarryGrid, Point{rc.right, rc.bottom},
                                               IconCarry::EdgeMode::TurnPages);
    }
    const int page = GetScrollPos() / m_nPageWidth;
    const auto& list = m_pages[page];
    const auto at = std::find_if(list.begin(), list.end(),
                                 [hit](const std::unique_ptr<IconItem>& icon) { return icon.get() == hit; });
    std::vector<int> counts(static_cast<size_t>(m_nPageCount), 0);
    for (const auto& [p, icons] : m_pages) {
        if (p >= 0 && p < m_nPageCount)
            counts[static_cast<size_t>(p)] = static_cast<int>(icons.size());
    }
    ApplyCarry(m_pCarry->Press({pt.x, pt.y}, page, static_cast<int>(at - list.begin()), hit->IsReadOnly() != 0, counts,
                               GetScrollPos(), Ticks().Milliseconds()));
}

bool CLumoraView::MoveCarry(POINT pt)
{
    if (!m_pCarry)
        return false;
    const CarryStep step = m_pCarry->Move({pt.x, pt.y}, GetScrollPos(), Ticks().Milliseconds());
    ApplyCarry(step);
    return step.consumed;
}

bool CLumoraView::ReleaseCarry(POINT pt)
{
    if (!m_pCarry)
        return false;
    const CarryStep step = m_pCarry->Release({pt.x, pt.y}, GetScrollPos(), Ticks().Milliseconds());
    ApplyCarry(step);
    return step.consumed;
}

bool CLumoraView::CancelCarry()
{
    if (!m_pCarry || (!m_pCarry->IsCarrying() && !m_pCarry->IsHolding()))
        return false;
    const bool carrying = m_pCarry->IsCarrying();
    ApplyCarry(m_pCarry->Cancel());
    return carrying;
}

void CLumoraView::OnCarryTick()
{
    if (!m_pCarry) {
        KillTimer(TIMER_ICON_CARRY);
        return;
    }
    ApplyCarry(m_pCarry->Tick(Ticks().Milliseconds(), GetScrollPos(), m_paging.IsIdle()));
}

void CLumoraView::ApplyCarry(const CarryStep& step)
{
    if (step.timer == CarryStep::Timer::Start)
        SetTimer(TIMER_ICON_CARRY, ICON_CARRY_PERIOD_MS);
    else if (step.timer == CarryStep::Timer::Stop)
        KillTimer(TIMER_ICON_CARRY);
    if (step.lift)
        LiftIcon(step.from);
    if (step.turn)
        ApplyPaging(m_paging.TurnPage(step.turn > 0, GetScrollPos()));
    if (step.end != CarryStep::End::None) {
        EndCarry(step);
        return;
    }
    if (step.replace)
        PlaceCarriedIcons();
    // One composed frame per move: only the lifted picture's old and new places.
    if (step.moved && m_pPainter)
        InvalidateClient(m_pPainter->MoveLifted(m_pCarry->LiftedOrigin()));
}

void CLumoraView::LiftIcon(const IconSlot& from)
{
    auto& list = m_pages[from.page];
    if (from.index < 0 || from.index >= static_cast<int>(list.size()))
        return;
    m_pLifted = std::move(list[static_cast<size_t>(from.index)]);
    list.erase(list.begin() + from.index);
    // The highlight goes; the selection stays for Enter, as after a tap.
    m_pLifted->SetSelected(0);
    SetCapture();
    const RECT client = GetClientRect();
    ClipCursor(&client);
    EnsurePainter();
    InvalidateClient(m_pPainter->LiftIcon(*m_pLifted, m_pCarry->LiftedOrigin()));
    RefreshIcons();
}

void CLumoraView::PlaceCarriedIcons()
{
    const IconMetrics metrics = Geometry(GetClientRect()).metrics;
    for (int page : m_pCarry->PlacedPages()) {
        auto it = m_pages.find(page);
        if (it == m_pages.end())
            continue;
        for (size_t k = 0; k < it->second.size(); ++k) {
            const Point at = m_pCarry->PlaceOf(page, static_cast<int>(k));
            PlaceItem(*it->second[k], IconRectsAt(at.x, at.y, metrics));
        }
    }
    RefreshIcons();
}

void CLumoraView::EndCarry(const CarryStep& step)
{
    const bool carried = m_pLifted != nullptr;
    if (carried) {
        const bool drop = step.end == CarryStep::End::Drop;
        const IconSlot& at = drop ? step.to : step.from;
        auto& list = m_pages[at.page];
        const int index = std::clamp(at.index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, std::move(m_pLifted));
        // A drop the file cannot take puts the icon back where it was lifted.
        if (drop && !SaveMove(step.from, step.to)) {
            MoveIcon(list, static_cast<size_t>(index), m_pages[step.from.page], step.from.index);
        }
    }
    LayoutAllPages(GetClientRect());
    if (m_pPainter)
        InvalidateClient(m_pPainter->DropLifted());
    RefreshIcons();
    // The carry has ended already, so the capture change this causes finds nothing to cancel.
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    ClipCursor(nullptr);
}

bool CLumoraView::SaveMove(const IconSlot& from, const IconSlot& to)
{
    // Picture paths are written back as they were read, as a delete writes them.
    const std::wstring& folder = m_context.folders.desktopPic;
    if (from.page == to.page) {
        const std::vector<IconRecord> records = RecordsOf(m_pages[to.page], folder);
        return SaveDesktopPage(m_strIniPath, to.page, &records);
    }
    return SaveDesktopPages(m_strIniPath, {{from.page, RecordsOf(m_pages[from.page], folder)},
                                           {to.page, RecordsOf(m_pages[to.page], folder)}});
}

}  // namespace lumora
