#pragma once
// The battery gauge's decisions: which of the seven pictures shows for a
// charge and a mains state, and when the shown picture may have changed.
#include <array>

#include "home/power.h"

namespace lumora {

// Picture 0 is the charging picture, 1..6 the charge levels.
constexpr int BATTERY_PICTURE_COUNT = 7;
constexpr int BATTERY_PICTURE_CHARGING = 0;
extern const std::array<const wchar_t*, BATTERY_PICTURE_COUNT> kBatteryPictureFiles;

// The charge the system reports when it cannot tell.
constexpr int BATTERY_PERCENT_UNKNOWN = 255;

// Level picture (1..6) for a percentage: 0 -> 1, 1..20 -> 2, ... 81..100 -> 6.
// "Unknown" keeps `previousLevel` (a guess is worse than the last reading);
// any other value beyond 100 counts as full, and below 0 as empty.
int BatteryLevel(int percent, int previousLevel);

// The gauge's state as the status poll feeds it.
struct BatteryState {
    int m_nACLineStatus = 1;  // the charging picture shows until the first poll
    int m_nLevel = 5;

    // BatteryLifePercent and ACLineStatus, each widened from its byte. True
    // when the shown picture may have changed: always on a mains change, and
    // when the level changed (tracked on mains power too, so the right level
    // shows as soon as the plug is pulled).
    [[nodiscard]] bool Update(int percent, int acLineStatus);
    int PictureIndex() const { return m_nACLineStatus == 1 ? BATTERY_PICTURE_CHARGING : m_nLevel; }
};

}  // namespace lumora
