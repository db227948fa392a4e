#!/usr/bin/env bash
# Drag and snap timing of the desktop view under Wine at 1024x600 on the demo
# installation, in a private test session.
#
#   bench/input/run.sh [DRAG_STEPS]
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

steps=${1:-2000}
[ -f build/win64/build.ninja ] || cmake --preset win64 >/dev/null || exit 1
cmake --build --preset win64 -j2 --target input_bench >/dev/null || exit 1

session_start 1024x600
wineenv_use win64 build/win64
cleanup() { wineserver -k 2>/dev/null; session_stop; }
trap cleanup EXIT
"$WINE" build/win64/bin/input_bench.exe "$(wineenv_winpath demo)" "$steps" 2>/dev/null
