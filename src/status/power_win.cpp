#include "status/power_win.h"

#include <windows.h>
#include <powrprof.h>

#include "framework/system_library_win.h"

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
    static const auto suspend = SystemFunction<decltype(&::SetSuspendState)>(L"powrprof.dll", "SetSuspendState");
    if (suspend)
        suspend(FALSE, TRUE, FALSE);
}

}  // namespace lumora
