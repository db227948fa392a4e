#!/usr/bin/env bash
# The long soak under Wine at 1024x600, in a private test session.
#
#   bench/soak/run.sh [win64|win32] [INTERACTIONS]
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

arch=${1:-win64}
count=${2:-10000}
[ -f "build/$arch/build.ninja" ] || cmake --preset "$arch" >/dev/null || exit 1
cmake --build --preset "$arch" -j2 --target soak_bench >/dev/null || exit 1

session_start 1024x600
wineenv_use "$arch" "build/$arch"
cleanup() { wineserver -k 2>/dev/null; session_stop; }
trap cleanup EXIT
# Inside a virtual desktop: on a bare X server Wine waits up to 2 s for every
# top-level window it hides.
LUMORA_SOURCE="$PWD" "$WINE" explorer /desktop=soak,1024x600 "build/$arch/bin/soak_bench.exe" "$count" 2>/dev/null
