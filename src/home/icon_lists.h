#pragma once
// The icons of one view in slot order, page by page (the bar has one page),
// and the one being carried, which is out of its list while it is. Icons are
// known by their serial; no other place keeps a pointer to one. `Item` is the
// view's icon type (IconItem on Windows, a plain struct in tests): it has
// Serial(), IsReadOnly(), HitTest(Point) and SetSelected(int).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "home/icon_carry.h"
#include "home/icon_view_controller.h"
#include "home/page_layout.h"

namespace lumora {

template <class Item>
class IconLists : public IIconSlots {
public:
    using List = std::vector<std::unique_ptr<Item>>;
    using Pages = std::map<int, List>;

    Pages& All() { return m_pages; }
    const Pages& All() const { return m_pages; }
    // Page `page`'s list, made empty when it has none.
    List& Page(int page) { return m_pages[page]; }
    const List* Find(int page) const
    {
        auto it = m_pages.find(page);
        return it == m_pages.end() ? nullptr : &it->second;
    }

    // The icon with this serial, in a list or carried; nullptr when none.
    Item* Get(uint64_t serial) const
    {
        if (serial == NO_ICON)
            return nullptr;
        if (m_pLifted && m_pLifted->Serial() == serial)
            return m_pLifted.get();
        const IconSlot slot = SlotOf(serial);
        return slot.page < 0 ? nullptr : At(slot);
    }
    Item* Lifted() const { return m_pLifted.get(); }
    // Every icon, the carried one too.
    std::vector<Item*> Every() const
    {
        std::vector<Item*> icons;
        for (const auto& page : m_pages) {
            for (const auto& icon : page.second)
                icons.push_back(icon.get());
        }
        if (m_pLifted)
            icons.push_back(m_pLifted.get());
        return icons;
    }

    // IIconSlots.
    bool HasPage(int page) const override { return Find(page) != nullptr; }
    int Count(int page) const override
    {
        const List* list = Find(page);
        return list ? static_cast<int>(list->size()) : 0;
    }
    uint64_t SerialAt(int page, int index) const override { return At({page, index})->Serial(); }
    bool ReadOnlyAt(int page, int index) const override { return At({page, index})->IsReadOnly() != 0; }
    int HitTest(int page, Point content) const override
    {
        if (const List* list = Find(page)) {
            for (size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i]->HitTest(content))
                    return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool Hits(uint64_t serial, Point content) const override
    {
        const Item* item = Get(serial);
        return item && item->HitTest(content);
    }
    IconSlot SlotOf(uint64_t serial) const override
    {
        for (const auto& [page, list] : m_pages) {
            for (size_t i = 0; i < list.size(); ++i) {
                if (list[i]->Serial() == serial)
                    return {page, static_cast<int>(i)};
            }
        }
        return {};
    }

    // The highlight a step asks for: which icons draw as selected.
    void Highlight(const IconViewStep& step)
    {
        if (Item* off = Get(step.unhighlight))
            off->SetSelected(0);
        if (Item* on = Get(step.highlight))
            on->SetSelected(1);
    }

    void Append(int page, std::unique_ptr<Item> item) { m_pages[page].push_back(std::move(item)); }
    // Takes the icon at `slot` out for good; nullptr when there is none.
    std::unique_ptr<Item> Erase(const IconSlot& slot)
    {
        if (!Holds(slot))
            return nullptr;
        List& list = m_pages[slot.page];
        std::unique_ptr<Item> removed = std::move(list[static_cast<size_t>(slot.index)]);
        list.erase(list.begin() + slot.index);
        return removed;
    }

    // A carry: the icon at `from` leaves its list (without its highlight),
    // and lands at `at`, clamped to that list, when the carry ends.
    void Lift(const IconSlot& from)
    {
        m_pLifted = Erase(from);
        if (m_pLifted)
            m_pLifted->SetSelected(0);
    }
    IconSlot Land(const IconSlot& at) { return Insert(at, std::move(m_pLifted)); }
    // Moves the icon at `from` to `to` (an index in the list without it, clamped).
    void Move(const IconSlot& from, const IconSlot& to) { Insert(to, Erase(from)); }

    // Ends a carry as `step` says. A drop lands the icon at its new place and
    // `save` is asked to record the lists of the pages it changed; when the
    // file cannot take them the icon goes back where it was lifted, so the
    // lists stay what the file says. False only for such a refused drop.
    template <class Save>
    bool EndCarry(const CarryStep& step, Save&& save)
    {
        if (!m_pLifted)
            return true;
        const bool drop = step.end == CarryStep::End::Drop;
        const IconSlot landed = Land(drop ? step.to : step.from);
        if (!drop || save(step.from, landed))
            return true;
        Move(landed, step.from);
        return false;
    }

private:
    // `item` into the list of `at.page` at `at.index`, clamped; where it went.
    IconSlot Insert(const IconSlot& at, std::unique_ptr<Item> item)
    {
        if (!item)
            return {};
        List& list = m_pages[at.page];
        const int index = std::clamp(at.index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, std::move(item));
        return {at.page, index};
    }
    bool Holds(const IconSlot& slot) const { return slot.index >= 0 && slot.index < Count(slot.page); }
    Item* At(const IconSlot& slot) const { return Find(slot.page)->at(static_cast<size_t>(slot.index)).get(); }

    Pages m_pages;
    std::unique_ptr<Item> m_pLifted;
};

// The icons of the pages a carry places, where it shows them now.
template <class Item>
void PlaceCarried(IconLists<Item>& icons, const IconCarry& carry, const IconMetrics& metrics)
{
    for (const int page : carry.PlacedPages()) {
        typename IconLists<Item>::List& list = icons.Page(page);
        for (size_t k = 0; k < list.size(); ++k) {
            const Point at = carry.PlaceOf(page, static_cast<int>(k));
            PlaceItem(*list[k], IconRectsAt(at.x, at.y, metrics));
        }
    }
}

}  // namespace lumora
