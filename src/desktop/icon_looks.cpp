#include "desktop/icon_looks.h"

namespace lumora {

std::vector<IconState> IconStatesInOrder(const std::vector<bool>& selected)
{
    std::vector<IconState> states(selected.size(), IconState::Normal);
    bool top = true;
    for (size_t i = selected.size(); i-- > 0;) {
        if (!selected[i]) continue;
        states[i] = top ? IconState::Selected : IconState::Hidden;
        top = false;
    }
    return states;
}

std::vector<Rect> IconLookTracker::Update(const std::vector<IconLook>& looks)
{
    std::vector<Rect> areas;
    std::unordered_map<uint64_t, IconLook> next;
    next.reserve(looks.size());
    for (const IconLook& look : looks) {
        next.emplace(look.id, look);
        auto old = m_looks.find(look.id);
        if (old == m_looks.end()) {
            areas.push_back(look.bounds);
            continue;
        }
        if (old->second != look) {
            areas.push_back(old->second.bounds);
            areas.push_back(look.bounds);
        }
        m_looks.erase(old);
    }
    for (const auto& gone : m_looks) areas.push_back(gone.second.bounds);
    m_looks.swap(next);
    return areas;
}

}  // namespace lumora
