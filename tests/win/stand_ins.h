#pragma once
// Stand-ins for the controller and the shell, for tests and benchmarks that
// give a view its environment but never look at it.
#include <cstdint>
#include <string_view>

#include "home/app_context.h"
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

}  // namespace lumora::test
