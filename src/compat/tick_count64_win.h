#pragma once
// GetTickCount64 exists from Vista on. The toolchain's thread library calls it,
// so on i686 this object answers the program's import of it: the system's
// function where there is one, else GetTickCount widened to 64 bits.
#include <windows.h>

namespace lumora {

using TickCount64Fn = ULONGLONG(WINAPI*)();

// The GetTickCount64 of `kernel`, or the widened GetTickCount when it has none.
TickCount64Fn TickCount64Of(HMODULE kernel);
// The widened GetTickCount itself.
ULONGLONG WINAPI WidenedTickCount();

}  // namespace lumora
