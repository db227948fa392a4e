#!/usr/bin/env bash
# CPU time of IEKeyWatch over a minute of idle polling (the key reads 0), as
# a whole-process figure: user + system time of the watcher's process from
# /proc, and, for context, of the Wine server of the same prefix over the
# same minute.
#
#   bench/iekeywatch/idle_cpu.sh [win32|win64] [SECONDS]
#
# Uses the build of that preset (built if needed) and its private prefix.
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/wineenv.sh

arch=${1:-} seconds=${2:-60}
if [ -z "$arch" ]; then
    arch=win32
    wineenv_can_run win32 || arch=win64
fi
build=build/$arch
[ -f "$build/build.ninja" ] || cmake --preset "$arch" >/dev/null || exit 1
cmake --build --preset "$arch" --target IEKeyWatch inpout32 launchrec >/dev/null 2>&1 || exit 1
wineenv_use "$arch" "$build"

work=$(mktemp -d /tmp/iekeywatch-bench.XXXXXX)
cp "$build/bin/IEKeyWatch.exe" "$build/bin/inpout32.dll" "$work/"
echo 0 >"$work/inpout32.key"

ticks=$(getconf CLK_TCK)
cpu_ticks() {  # utime + stime of one process, in clock ticks
    awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
}

(cd "$work" && exec "$WINE" IEKeyWatch.exe) &
watcher=$!
cleanup() { kill "$watcher" 2>/dev/null; wait "$watcher" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# Start-up is not idle polling: begin a few seconds later. (No poll log:
# writing it would cost more than the polling.)
sleep 5

# The prefix's Wine server works in a folder named after the prefix's device
# and inode: ".../server-<device>-<inode>".
server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
server=
for p in $(pgrep -x wineserver64; pgrep -x wineserver); do
    [ "$(basename "$(readlink "/proc/$p/cwd")")" = "$server_dir" ] && server=$p
done

w0=$(cpu_ticks "$watcher"); s0=$([ -n "$server" ] && cpu_ticks "$server" || echo 0)
t0=$(date +%s.%N)
sleep "$seconds"
w1=$(cpu_ticks "$watcher"); s1=$([ -n "$server" ] && cpu_ticks "$server" || echo 0)
t1=$(date +%s.%N)

awk -v arch="$arch" -v w="$((w1 - w0))" -v s="$((s1 - s0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" \
    -v has_server="${server:+1}" 'BEGIN {
    wall = t1 - t0
    printf "IEKeyWatch %s, %.1f s of idle polling (key reads 0)\n", arch, wall
    printf "  watcher process CPU: %.2f s = %.3f%% of one core (%.0f ms per minute)\n", w / hz, 100 * w / hz / wall, 60000 * w / hz / wall
    if (has_server)
        printf "  Wine server CPU over the same time (shared by the prefix): %.2f s = %.3f%%\n", s / hz, 100 * s / hz / wall
    printf "  (clock tick %.0f ms)\n", 1000 / hz
}'
