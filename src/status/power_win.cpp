#include "status/power_win.h"

#include <windows.h>
#include <powrprof.h>

namespace lumora {

bool CSystemPower::GetPowerStatus(int& percent, int& acLineStatus)
{
    SYSTEM_POWER_STATUS status = {};
    if (!GetSystemPowerStatus(&status))
        return false;
    percent = status.BatteryLifePercent;
    acLineStatus = status.ACLineStatus;
    return true;
}

void CSystemPower::Suspend()
{
    SetSuspendState(FALSE, TRUE, FALSE);
}

}  // namespace lumora
