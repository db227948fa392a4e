#pragma once
// What the icon layer shows of each icon, so that a change redraws only the
// icons whose look changed (and whatever they covered before).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/geometry.h"

namespace lumora {

enum class IconState { Hidden, Normal, Selected };

struct IconLook {
    uint64_t id = 0;            // unique over the life of the process
    uint32_t pictureVersion = 0;  // changes when the icon loads another picture
    IconState state = IconState::Normal;
    Rect bounds;                // everything its drawing touches, canvas coordinates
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
    std::unordered_map<uint64_t, IconLook> m_looks;
};

}  // namespace lumora
