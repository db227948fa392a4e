#pragma once
// The path of a module's file.
#include <windows.h>

#include <string>

namespace lumora {

// The whole path of a module's file (nullptr: the program), however long.
// Empty when it cannot be had, with the reason in GetLastError: never a path
// cut off at the end of a buffer.
std::wstring ModuleFilePath(HMODULE module);

}  // namespace lumora
