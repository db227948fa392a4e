#!/usr/bin/env bash
# Drag-step timing of the shortcut bar under Wine (see dock_bench_win.cpp).
#
#   bench/shortcut/run.sh [win32|win64]
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

arch=${1:-}
if [ -z "$arch" ]; then
    arch=win32
    wineenv_can_run win32 || arch=win64
fi
build=build/$arch
[ -f "$build/build.ninja" ] || cmake --preset "$arch" >/dev/null || exit 1
cmake --build --preset "$arch" --target dock_bench >/dev/null || exit 1

session_start 1024x600
wineenv_use "$arch" "$build"
trap 'wineserver -k 2>/dev/null; session_stop' EXIT
echo "Shortcut bar figures, $arch under Wine:"
LUMORA_SOURCE=$PWD "$WINE" "$build/bin/dock_bench.exe"
