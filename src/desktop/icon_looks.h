#pragma once
// What the icon layer shows of each icon, so that a change redraws only the
// icons whose look changed (and whatever they covered before).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/geometry.h"
#include "framework/pixels.h"

namespace lumora {

enum class IconState { Hidden, Normal, Selected };

struct IconLook {
    uint64_t id = 0;              // unique over the life of the process
    uint32_t pictureVersion = 0;  // changes when the icon loads another picture
    IconState state = IconState::Normal;
    Rect bounds;  // everything its drawing touches, canvas coordinates
    Rect image, caption, hit;

    bool operator==(const IconLook& o) const
    {
        return id == o.id && pictureVersion == o.pictureVersion && state == o.state && bounds == o.bounds &&
               image == o.image && caption == o.caption && hit == o.hit;
    }
    bool operator!=(const IconLook& o) const { return !(*this == o); }
};

// How the icon layer draws a page list: every selected icon but the last one
// in drawing order is left out, the last one is drawn on top of the others.
// `selected[i]` tells whether icon i (in drawing order) is selected.
std::vector<IconState> IconStatesInOrder(const std::vector<bool>& selected);

class IconLookTracker {
public:
    // Compares the looks with those of the last call and returns the areas
    // to redraw: old and new bounds of every icon that changed, appeared or
    // went away. The first call returns every icon's bounds.
    std::vector<Rect> Update(const std::vector<IconLook>& looks);

private:
    struct Entry {
        IconLook look;
        uint64_t generation;
    };
    std::unordered_map<uint64_t, Entry> m_looks;
    uint64_t m_generation = 0;
};

// Icon layers of small areas as drawn before, keyed by the looks of the icons
// that reach into the area (in drawing order). The pixels of an area are a
// function of those looks alone, so an area whose icons look as they did
// gets the same pixels back without drawing: moving the selection back and
// forth draws nothing twice.
class IconAreaMemo {
public:
    IconAreaMemo(size_t capacity, int maxAreaPixels);

    // The layer of an earlier drawing of `area` on `page` with exactly these
    // looks (area-sized), or an empty span.
    PixelSpan Find(int page, const Rect& area, const std::vector<IconLook>& looks);
    // Keeps `area` of `layer` (page coordinates), dropping the least recently
    // used memo when full. Areas larger than the limit are not kept.
    void Store(int page, const Rect& area, const std::vector<IconLook>& looks, PixelSpan layer);
    size_t Bytes() const;

private:
    struct Memo {
        int page = 0;
        Rect area;
        std::vector<IconLook> looks;
        PixelBuffer pixels;
        uint64_t lastUse = 0;
    };
    bool Fits(const Rect& area) const;

    size_t m_capacity;
    int m_maxAreaPixels;
    std::vector<Memo> m_memos;
    uint64_t m_clock = 0;
};

}  // namespace lumora
