#!/usr/bin/env bash
# The Windows save killed at random moments under Wine, in a private test
# session (the native comparison is ini_bench, run directly).
#
#   bench/ini/run.sh [KILLS] [SEED]
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

kills=${1:-1000}
seed=${2:-20261216}
[ -f build/win64/build.ninja ] || cmake --preset win64 >/dev/null || exit 1
cmake --build --preset win64 --target ini_kill_bench >/dev/null || exit 1

session_start 1024x600
wineenv_use win64 build/win64
cleanup() { wineserver -k 2>/dev/null; session_stop; }
trap cleanup EXIT
"$WINE" build/win64/bin/ini_kill_bench.exe "$kills" "$seed" 2>/dev/null
