# Sourced: a private X display and sound server for Wine.
#
#   session_start [WIDTHxHEIGHT]   starts Xvfb on a free display and a PulseAudio
#                                  daemon with a null sink, exports DISPLAY
#   session_stop                   stops both, and every Wine server they served
#
# Wine offers the audio mixer only while a sound server runs.

session_start() {
    local size=${1:-1024x600}
    SESSION_DIR=$(mktemp -d /tmp/lumora-session.XXXXXX)
    export SESSION_DIR
    local n
    for n in $(seq 70 120); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$SESSION_DIR/xvfb.log" 2>&1 &
    echo $! >"$SESSION_DIR/xvfb.pid"
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done

    export XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
    export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
        --load="module-null-sink sink_name=null" --load=module-native-protocol-unix \
        >"$SESSION_DIR/pulse.log" 2>&1 || echo "warning: no sound server (see $SESSION_DIR/pulse.log)" >&2
}

session_stop() {
    [ -n "${SESSION_DIR:-}" ] || return 0
    pulseaudio --kill >/dev/null 2>&1 || true
    if [ -f "$SESSION_DIR/xvfb.pid" ]; then
        kill "$(cat "$SESSION_DIR/xvfb.pid")" 2>/dev/null || true
    fi
    rm -rf "$SESSION_DIR"
    SESSION_DIR=
}
