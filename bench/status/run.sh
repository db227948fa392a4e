#!/usr/bin/env bash
# Cost of quiet title-bar polls: the native decisions (Google Benchmark) and
# the polls under Wine with the simulated controller and the real mixer, in a
# private test session (Xvfb and a sound server).
#
#   bench/status/run.sh [ROUNDS]
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

rounds=${1:-300}
for preset in native win64; do
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null || exit 1
done
cmake --build --preset native --target status_poll_bench >/dev/null || exit 1
cmake --build --preset win64 --target status_poll_bench ecdriver >/dev/null || exit 1

echo "== decisions alone (native)"
build/native/bin/status_poll_bench --benchmark_min_time=0.2 2>/dev/null | grep -E "^Quiet|^Benchmark"

session_start 1024x600
wineenv_use win64 build/win64
cleanup() { wineserver -k 2>/dev/null; session_stop; }
trap cleanup EXIT
echo "== polls under Wine"
"$WINE" build/win64/bin/status_poll_bench.exe "$rounds" 2>/dev/null
