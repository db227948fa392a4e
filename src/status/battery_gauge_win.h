#pragma once
// CBatteryGauge: the battery at the right end of the title bar, one of seven
// pictures chosen by the rule in battery.h.
#include <array>
#include <string>

#include "framework/geometry.h"
#include "framework/picture_win.h"
#include "status/battery.h"

namespace lumora {

class CBatteryGauge {
public:
    // "powercharge.png" and "power0.png" ... "power5.png" from the resolution
    // folder, each decoded when it first shows; one that fails to load stays empty.
    explicit CBatteryGauge(const std::wstring& resolutionFolder);

    // BatteryLifePercent and ACLineStatus; 1 when the shown picture may have changed.
    [[nodiscard]] int Update(int percent, int acLineStatus) { return m_state.Update(percent, acLineStatus) ? 1 : 0; }
    // Decoded with the codecs this thread keeps, when given, if it must be.
    const CPicture& GetPicture(const CPictureCodecs* codecs = nullptr) const
    {
        return m_pictures[m_state.PictureIndex()].Get(codecs);
    }
    void SetRect(const Rect& rect) { m_rect = rect; }
    const Rect& GetRect() const { return m_rect; }

    int GetLevel() const { return m_state.m_nLevel; }
    // The charging picture shows.
    bool IsCharging() const { return m_state.PictureIndex() == BATTERY_PICTURE_CHARGING; }

private:
    std::array<CPictureOnDemand, BATTERY_PICTURE_COUNT> m_pictures;
    BatteryState m_state;
    Rect m_rect;
};

}  // namespace lumora
