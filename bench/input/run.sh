#!/usr/bin/env bash
# Drag and snap timing of the desktop view under Wine at 1024x600 on the demo
# installation, in a private test session.
#
#   bench/input/run.sh [win32|win64] [DRAG_STEPS]
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

arch=win64
case ${1:-} in win32 | win64) arch=$1; shift ;; esac
steps=${1:-2000}
[ -f build/$arch/build.ninja ] || cmake --preset "$arch" >/dev/null || exit 1
cmake --build --preset "$arch" -j2 --target input_bench >/dev/null || exit 1

session_start 1024x600
wineenv_use "$arch" build/$arch
cleanup() { wineserver -k 2>/dev/null; session_stop; }
trap cleanup EXIT
"$WINE" build/$arch/bin/input_bench.exe "$(wineenv_winpath demo)" "$steps" 2>/dev/null
