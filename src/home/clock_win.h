#pragma once
// The system's clock.
#include "home/clock.h"

namespace lumora {

class CSystemClock : public IClock, public IMilliClock {
public:
    int64_t Now() override;
    LocalTime Local() override;
    uint32_t Milliseconds() override;
};

}  // namespace lumora
