#!/usr/bin/env bash
# Cost of the scroll bar's paint under Wine, in a private test session.
#
#   bench/slider/run.sh [ROUNDS]
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

rounds=${1:-500}
[ -f build/win64/build.ninja ] || cmake --preset win64 >/dev/null || exit 1
cmake --build --preset win64 --target xscroll_paint_bench >/dev/null || exit 1

session_start 1024x600
wineenv_use win64 build/win64
cleanup() { wineserver -k 2>/dev/null; session_stop; }
trap cleanup EXIT
"$WINE" build/win64/bin/xscroll_paint_bench.exe "$rounds" 2>/dev/null
