#pragma once
// The machine's power status and sleep, from the system.
#include "status/battery.h"

namespace lumora {

class CSystemPower : public IPower {
public:
    bool GetPowerStatus(int& percent, int& acLineStatus) override;
    bool GetSleepStates(SleepStates& states) override;
    // Sleep, forced, wake events left on, after enabling the shutdown
    // privilege that it needs. Under Wine this does nothing.
    void Suspend() override;
    void TurnDisplayOff(void* window) override;
};

}  // namespace lumora
