#pragma once
// Power status and suspend of the machine, so the polls run without it.

namespace lumora {

class IPower {
public:
    virtual ~IPower() = default;
    // False when the system gave no status.
    [[nodiscard]] virtual bool GetPowerStatus(int& percent, int& acLineStatus) = 0;
    // Sleep (not hibernate), forced, wake events allowed; the result is not used.
    virtual void Suspend() = 0;
};

}  // namespace lumora
