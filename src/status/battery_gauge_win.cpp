/*
 * Maps picture indices to paths by plain concatenation, so resolutionFolder must end in a
 * separator.
 */
#include "status/battery_gauge_win.h"

namespace lumora {

CBatteryGauge::CBatteryGauge(const std::wstring& resolutionFolder)
{
    for (int i = 0; i < BATTERY_PICTURE_COUNT; ++i)
        m_pictures[i].SetPath(resolutionFolder + kBatteryPictureFiles[i]);
}

}  // namespace lumora
