/*
 * Turns polled charge and mains readings into a picture level, keeping the last pair to detect
 * changes.
 */
#include "status/battery.h"

namespace lumora {

const std::array<const wchar_t*, BATTERY_PICTURE_COUNT> kBatteryPictureFiles = {
    L"powercharge.png", L"power0.png", L"power1.png", L"power2.png", L"power3.png", L"power4.png", L"power5.png",
};

int BatteryLevel(int percent, int previousLevel)
{
    if (percent == BATTERY_PERCENT_UNKNOWN)
        return previousLevel;
    if (percent > 100)
        percent = 100;
    if (percent < 0)
        percent = 0;
    // Each started fifth counts as a whole one: 0 gives 1, 40 gives 3, 41 gives 4.
    return percent / 20 + 1 + (percent % 20 != 0 ? 1 : 0);
}

bool BatteryState::Update(int percent, int acLineStatus)
{
    if (acLineStatus != m_nACLineStatus) {
        m_nACLineStatus = acLineStatus;
        m_nLevel = BatteryLevel(percent, m_nLevel);
        return true;
    }
    // An unknown percentage comes back as m_nLevel itself, so it reports no change.
    int level = BatteryLevel(percent, m_nLevel);
    if (level == m_nLevel)
        return false;
    m_nLevel = level;
    return true;
}

}  // namespace lumora
