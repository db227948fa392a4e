set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
# The oldest supported Windows: Windows XP SP3.
set(LUMORA_WINNT 0x0501)
set(LUMORA_WINE_ARCH win32)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Floating point in IEEE single and double precision, as on x86_64: the x87
# unit's wider intermediates round differently (a slider thumb a pixel off).
# Windows calls back with a stack aligned to 4 bytes only: realign where SSE needs it.
# Compile options, not initial flags, so that a build folder configured before
# they were added takes them too.
set(LUMORA_ARCH_OPTIONS -msse2 -mfpmath=sse -mincoming-stack-boundary=2)
