/*
 * Decides how each icon is drawn, which areas a change makes stale, and whether an area's pixels
 * can be reused. The tracker and the memo both compare whole IconLook values, so anything that
 * alters an icon's drawing must show in its look.
 */
#include "desktop/icon_looks.h"

#include <algorithm>

namespace lumora {

std::vector<IconState> IconStatesInOrder(const std::vector<bool>& selected)
{
    std::vector<IconState> states(selected.size(), IconState::Normal);
    bool top = true;
    // Walks from the top icon down, so the first selected one found is the one shown: selected,
    // normal, selected gives Hidden, Normal, Selected. The decrement inside the test keeps the
    // unsigned index from wrapping on an empty list.
    for (size_t i = selected.size(); i-- > 0;) {
        if (!selected[i])
            continue;
        states[i] = top ? IconState::Selected : IconState::Hidden;
        top = false;
    }
    return states;
}

std::vector<Rect> IconLookTracker::Update(const std::vector<IconLook>& looks)
{
    // In place, so that a paint with nothing changed allocates nothing.
    std::vector<Rect> areas;
    // Entries seen in this call get the new number; those still carrying an older one have gone
    // away and are swept out below.
    ++m_generation;
    for (const IconLook& look : looks) {
        // Leaves an existing entry untouched, so its old look is still there to compare.
        auto [it, added] = m_looks.try_emplace(look.id, Entry{look, m_generation});
        if (added) {
            areas.push_back(look.bounds);
            continue;
        }
        if (it->second.look != look) {
            areas.push_back(it->second.look.bounds);
            areas.push_back(look.bounds);
            it->second.look = look;
        }
        it->second.generation = m_generation;
    }
    for (auto it = m_looks.begin(); it != m_looks.end();) {
        if (it->second.generation == m_generation) {
            ++it;
            continue;
        }
        areas.push_back(it->second.look.bounds);
        it = m_looks.erase(it);
    }
    return areas;
}

IconAreaMemo::IconAreaMemo(size_t capacity, int maxAreaPixels) : m_capacity(capacity), m_maxAreaPixels(maxAreaPixels)
{
}

bool IconAreaMemo::Fits(const Rect& area) const
{
    // Widened before multiplying, since 50000 by 50000 would overflow an int.
    return static_cast<long long>(area.Width()) * area.Height() <= m_maxAreaPixels;
}

PixelSpan IconAreaMemo::Find(int page, const Rect& area, const std::vector<IconLook>& looks)
{
    if (!Fits(area))
        return {};
    for (Memo& memo : m_memos) {
        if (memo.page == page && memo.area == area && memo.looks == looks) {
            // A hit counts as a use and protects the memo from early replacement.
            memo.lastUse = ++m_clock;
            return memo.pixels.Span();
        }
    }
    return {};
}

void IconAreaMemo::Store(int page, const Rect& area, const std::vector<IconLook>& looks, PixelSpan layer)
{
    // With no capacity the search below would run on an empty list and yield no slot.
    if (!Fits(area) || m_capacity == 0)
        return;
    Memo* slot = nullptr;
    if (m_memos.size() < m_capacity) {
        slot = &m_memos.emplace_back();
    } else {
        slot = &*std::min_element(m_memos.begin(), m_memos.end(),
                                  [](const Memo& a, const Memo& b) { return a.lastUse < b.lastUse; });
    }
    slot->page = page;
    slot->area = area;
    slot->looks = looks;
    slot->pixels = PixelBuffer(area.Width(), area.Height());
    // The layer is in page coordinates, the memo's buffer starts at the area's corner.
    CopyPixels(slot->pixels.Span(), {0, 0}, layer, area);
    slot->lastUse = ++m_clock;
}

size_t IconAreaMemo::Bytes() const
{
    size_t bytes = 0;
    for (const Memo& memo : m_memos)
        bytes += memo.pixels.Bytes();
    return bytes;
}

}  // namespace lumora
