#!/usr/bin/env bash
# Cost of quiet title-bar polls: the native decisions (Google Benchmark), and
# under Wine the polls with the simulated controller and the real mixer, alone
# and as timer ticks of a desktop view of the demo installation, in a private
# test session (Xvfb and a sound server).
#
#   bench/status/run.sh [win32|win64] [ROUNDS]
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

arch=win64
case ${1:-} in win32 | win64) arch=$1; shift ;; esac
rounds=${1:-300}
for preset in native "$arch"; do
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null || exit 1
done
cmake --build --preset native --target status_poll_bench >/dev/null || exit 1
cmake --build --preset "$arch" --target status_poll_bench ecdriver >/dev/null || exit 1

echo "== decisions alone (native)"
build/native/bin/status_poll_bench --benchmark_min_time=0.2 2>/dev/null | grep -E "^Quiet|^Benchmark"

# The view's ticks run against a copy of the demo with the simulated driver.
install=$(mktemp -d /tmp/lumora-pollbench.XXXXXX)
cp -r demo/. "$install/"
cp build/$arch/bin/ecdriver.dll "$install/"

session_start 1024x600
wineenv_use "$arch" build/$arch
cleanup() { wineserver -k 2>/dev/null; session_stop; rm -rf "$install"; }
trap cleanup EXIT
echo "== polls under Wine"
"$WINE" build/$arch/bin/status_poll_bench.exe "$rounds" "$(wineenv_winpath "$install")" 2>/dev/null
