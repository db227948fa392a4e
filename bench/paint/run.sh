#!/usr/bin/env bash
# Paint timing of the desktop view under Wine at 1024x600 (see paint_bench_win.cpp).
#
#   bench/paint/run.sh [win32|win64] [PAGES...]   (default 1 3 9)
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

arch=${1:-}
shift || true
if [ -z "$arch" ]; then
    arch=win32
    wineenv_can_run win32 || arch=win64
fi
build=build/$arch
[ -f "$build/build.ninja" ] || cmake --preset "$arch" >/dev/null || exit 1
cmake --build --preset "$arch" --target paint_bench >/dev/null || exit 1

session_start 1024x600
wineenv_use "$arch" "$build"
trap 'wineserver -k 2>/dev/null; session_stop' EXIT
echo "Paint figures, $arch under Wine, 1024x600:"
"$WINE" "$build/bin/paint_bench.exe" "$@"
