#pragma once
// Stand-ins for what a view is given: the controller, the shell and the clock.
#include <cstdint>
#include <string_view>

#include "home/app_context.h"
#include "home/clock.h"
#include "home/ec.h"

namespace lumora::test {

class NullEc : public IEcAccess {
public:
    uint16_t Read(uint16_t) override { return 0; }
    void Write(uint16_t, uint16_t) override {}
};

class NullShell : public IShellLauncher {
public:
    bool Open(std::wstring_view, std::wstring_view, std::wstring_view, int, void*) override { return true; }
};

// Shows whatever the test sets, backwards too.
class SetClock : public IClock {
public:
    int64_t now = 0;
    LocalTime local;
    int64_t Now() override { return now; }
    LocalTime Local() override { return local; }
};

}  // namespace lumora::test
