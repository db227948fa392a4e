#!/usr/bin/env bash
# Start-up timing of the real Lumora.exe under Wine at 1024x600: launch to the
# first painted home icon, read from the screen, against a bare window that
# paints once, in the same run (see startup_bench_win.cpp). Installations: a
# small one (3 pages, 8 icons) and a large one (9 pages, 216 icons with their
# own pictures, JPEG wallpapers), generated once into build/startup-installs.
#
#   bench/startup/run.sh [--one-core] [RUNS] [ARCH...]
#                         (default 5, every architecture this machine runs)
#
# --one-core: as on a tablet with one core. The Wine server, the benchmark and
# every program it launches (the bare window too) run on processor 0 only.
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/session.sh
source tools/wineenv.sh

pin=()
if [ "${1:-}" = --one-core ]; then
    pin=(taskset -c 0)
    shift
fi
runs=${1:-5}
shift || true
archs=("$@")
if [ ${#archs[@]} -eq 0 ]; then
    archs=(win64)
    wineenv_can_run win32 && archs+=(win32)
fi

installs=build/startup-installs
if [ ! -f "$installs/.done" ]; then
    rm -rf "$installs"
    python3 bench/startup/make_installs.py demo "$installs" || exit 1
    touch "$installs/.done"
fi

# The first home icon's middle: the gap beside the first column and the top
# of the home page's three rows, with the demo's 30-pixel drawer handle.
x=$((86 + 30)) y=$((600 - 3 * 120 + 30))

session_start 1024x600
trap 'wineserver -k 2>/dev/null; session_stop' EXIT
for arch in "${archs[@]}"; do
    build=build/$arch
    [ -f "$build/build.ninja" ] || cmake --preset "$arch" >/dev/null || exit 1
    cmake --build --preset "$arch" --target Lumora ecdriver startup_bench startup_bare >/dev/null || exit 1
    wineenv_use "$arch" "$build"
    # A server left running keeps the processors it was started on: the
    # first Wine process below starts a new one, pinned with it.
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    run=$build/startup-run
    rm -rf "$run"
    mkdir -p "$run/bare"
    cp "$build/bin/startup_bare.exe" "$run/bare/"
    for i in small large; do
        cp -r "$installs/$i" "$run/$i"
        cp "$build/bin/Lumora.exe" "$build/bin/ecdriver.dll" "$run/$i/"
    done
    echo "Start-up, $arch under Wine, 1024x600${pin:+, one core}:"
    "${pin[@]}" "$WINE" "$build/bin/startup_bench.exe" "$runs" "$x" "$y" \
        "bare=$(wineenv_winpath "$run/bare/startup_bare.exe")" \
        "small=$(wineenv_winpath "$run/small/Lumora.exe")" \
        "large=$(wineenv_winpath "$run/large/Lumora.exe")"
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
done
