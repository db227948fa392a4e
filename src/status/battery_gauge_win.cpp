#include "status/battery_gauge_win.h"

namespace lumora {

CBatteryGauge::CBatteryGauge(const std::wstring& resolutionFolder)
{
    for (int i = 0; i < BATTERY_PICTURE_COUNT; ++i)
        (void)m_pictures[i].Load((resolutionFolder + kBatteryPictureFiles[i]).c_str());
}

}  // namespace lumora
