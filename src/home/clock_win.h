#pragma once
// The system's clock.
#include "home/clock.h"

namespace lumora {

class CSystemClock : public IClock {
public:
    int64_t Now() override;
    LocalTime Local() override;
};

}  // namespace lumora
