/*
 * Reads battery and sleep capabilities from Windows, suspends the machine and switches the display
 * off. The two powrprof.dll functions are looked up by name when first needed and the result is
 * kept, so a missing function makes the query fail and the suspend do nothing. The private
 * structure receives the raw capability bytes; its layout is checked against the system header
 * while compiling.
 */
#include "status/power_win.h"

#include <windows.h>
#include <powrprof.h>

#include <cstddef>

#include "framework/system_library_win.h"

namespace lumora {

namespace {

// The system's power capabilities as Windows 8 and later lay them out; older
// headers still call the always-on standby byte a spare, and older systems
// leave it 0. Bytes and 32-bit values only, so i686 and x86_64 agree.
struct PowerCapabilities {
    BOOLEAN PowerButtonPresent, SleepButtonPresent, LidPresent;
    BOOLEAN SystemS1, SystemS2, SystemS3, SystemS4, SystemS5;
    BOOLEAN HiberFilePresent, FullWake, VideoDimPresent, ApmPresent, UpsPresent;
    BOOLEAN ThermalControl, ProcessorThrottle;
    BYTE ProcessorMinThrottle, ProcessorMaxThrottle;
    BOOLEAN FastSystemS4, Hiberboot, WakeAlarmPresent, AoAc;
    BOOLEAN DiskSpinDown;
    BYTE HiberFileType;
    BOOLEAN AoAcConnectivitySupported;
    BYTE spare3[6];
    BOOLEAN SystemBatteriesPresent, BatteriesAreShortTerm;
    BATTERY_REPORTING_SCALE BatteryScale[3];
    SYSTEM_POWER_STATE AcOnLineWake, SoftLidWake, RtcWake, MinDeviceWakeState, DefaultLowLatencyWake;
};
// The call fills this structure by position, so a member added, dropped or resized would shift the
// flags after it. AoAc is checked by number because older headers have no such name: twenty
// one-byte members come before it.
static_assert(sizeof(PowerCapabilities) == 76 && sizeof(PowerCapabilities) == sizeof(SYSTEM_POWER_CAPABILITIES));
static_assert(offsetof(PowerCapabilities, AoAc) == 20);
static_assert(offsetof(PowerCapabilities, DiskSpinDown) == offsetof(SYSTEM_POWER_CAPABILITIES, DiskSpinDown));
static_assert(offsetof(PowerCapabilities, SystemBatteriesPresent) ==
              offsetof(SYSTEM_POWER_CAPABILITIES, SystemBatteriesPresent));
static_assert(offsetof(PowerCapabilities, BatteryScale) == offsetof(SYSTEM_POWER_CAPABILITIES, BatteryScale));

// An interactive user holds the shutdown privilege, but disabled, and a
// suspend without it fails. A token without it stays as it is.
void EnableShutdownPrivilege()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // The privilege's LUID is looked up by name, because it is not a fixed number across systems.
    // If the lookup fails the token is left alone, and the handle is still closed below.
    if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}

}  // namespace

bool CSystemPower::GetPowerStatus(int& percent, int& acLineStatus)
{
    SYSTEM_POWER_STATUS status = {};
    if (!GetSystemPowerStatus(&status))
        return false;
    // Passed on as the system gives it: 255 means an unknown charge, not a percentage, so the
    // receiver has to allow for it.
    percent = status.BatteryLifePercent;
    acLineStatus = status.ACLineStatus;
    return true;
}

bool CSystemPower::GetSleepStates(SleepStates& states)
{
    static const auto query = SystemFunction<decltype(&::CallNtPowerInformation)>(L"powrprof.dll",
                                                                                  "CallNtPowerInformation");
    PowerCapabilities caps = {};
    // Zero is the success status. On failure `states` is left untouched, so the caller must look
    // at the result before reading it.
    if (!query || query(SystemPowerCapabilities, nullptr, 0, &caps, sizeof caps) != 0)
        return false;
    states.s1 = caps.SystemS1 != 0;
    states.s2 = caps.SystemS2 != 0;
    states.s3 = caps.SystemS3 != 0;
    // Firmware support for S4 is not enough: without a hibernation file there is nowhere to save
    // memory, so both flags are required.
    states.hibernate = caps.SystemS4 != 0 && caps.HiberFilePresent != 0;
    states.aoac = caps.AoAc != 0;
    return true;
}

void CSystemPower::Suspend()
{
    static const auto suspend = SystemFunction<decltype(&::SetSuspendState)>(L"powrprof.dll", "SetSuspendState");
    // Has to come before the suspend call, which checks the privilege in the process token.
    EnableShutdownPrivilege();
    if (suspend)
        suspend(FALSE, TRUE, FALSE);
}

void CSystemPower::TurnDisplayOff(void* window)
{
    // The 2 asks for the display to be switched off. The message is sent, not posted, so this
    // returns after the window has handled it; a null window does nothing.
    if (window)
        SendMessageW(static_cast<HWND>(window), WM_SYSCOMMAND, SC_MONITORPOWER, 2);
}

}  // namespace lumora
