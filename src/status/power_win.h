#pragma once
// The machine's power status and sleep, from the system.
#include "status/battery.h"

namespace lumora {

class CSystemPower : public IPower {
public:
    bool GetPowerStatus(int& percent, int& acLineStatus) override;
    // Sleep, forced, wake events left on. Under Wine this does nothing.
    void Suspend() override;
};

}  // namespace lumora
