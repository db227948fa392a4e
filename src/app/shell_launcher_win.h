#pragma once
// The shell launcher over ShellExecuteW.
#include "home/app_context.h"

namespace lumora {

class CShellLauncher : public IShellLauncher {
public:
    bool Open(std::wstring_view file, std::wstring_view params, std::wstring_view verb, int show, void* owner) override;
};

}  // namespace lumora
