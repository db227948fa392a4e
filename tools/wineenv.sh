# Sourced: the private Wine prefix of one build folder.
#
#   wineenv_use ARCH BUILD_DIR   exports WINEPREFIX, WINEARCH, WINEDEBUG, WINE
#                                (the loader to run programs with) and creates
#                                and prepares the prefix on first use.
#   wineenv_can_run ARCH         true when this machine can run ARCH programs:
#                                i686 needs a kernel that runs 32-bit code.
#
# A prepared prefix maps the fonts (GDI+ draws no text in "Arial" without a
# replacement), never shows the crash dialog, and has the launch recorder
# standing in for every program the system opens: the http handler,
# C:\windows\system32\iexplore.exe and osk.exe, and the fixed browser path.

# The Wine loader of an architecture.
_wineenv_loader() {
    if [ "$1" = win64 ]; then echo /usr/lib/wine/wine64; else echo /usr/lib/wine/wine; fi
}

wineenv_use() {
    local arch=$1 build
    build=$(cd "$2" && pwd)
    export WINEPREFIX="$build/wineprefix" WINEARCH="$arch" WINEDEBUG=-all
    WINE=$(_wineenv_loader "$arch")
    export WINE
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
    if [ ! -f "$WINEPREFIX/.lumora-ready" ]; then
        (
            flock 9
            [ -f "$WINEPREFIX/.lumora-ready" ] && exit 0
            _wineenv_prepare "$arch" "$build"
        ) 9>"$build/.wineprefix.lock"
    fi
    # A prefix made before the launch recorder was built, or before it stood in
    # for the registered browser too, gets it later.
    local marker="$WINEPREFIX/drive_c/lumora-tools/launchrec.exe"
    local registered="$WINEPREFIX/drive_c/Program Files/Internet Explorer/iexplore.exe"
    { [ -f "$marker" ] && cmp -s "$marker" "$registered"; } || [ ! -f "$build/bin/launchrec.exe" ] || (
        flock 9
        { [ -f "$marker" ] && cmp -s "$marker" "$registered"; } || _wineenv_recorder "$build"
    ) 9>"$build/.wineprefix.lock"
}

wineenv_can_run() {
    "$(_wineenv_loader "$1")" --version >/dev/null 2>&1
}

# Windows path of a Unix path (Wine maps / to Z:).
wineenv_winpath() {
    local p
    p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    printf 'Z:%s' "${p//\//\\}"
}

# The launch recorder in every place the system opens a program from.
_wineenv_recorder() {
    local rec="$1/bin/launchrec.exe"
    local sys="$WINEPREFIX/drive_c/windows/system32"
    local ie="$WINEPREFIX/drive_c/Program Files/Internet Explorer"
    [ -f "$rec" ] || return 0
    mkdir -p "$WINEPREFIX/drive_c/lumora-tools" "$ie"
    cp "$rec" "$sys/iexplore.exe"
    cp "$rec" "$sys/osk.exe"
    cp "$rec" "$ie/IExplore.exe"
    # The browser's registered path names Wine's own placeholder, which a
    # case-sensitive file system keeps beside the copy above.
    cp "$rec" "$ie/iexplore.exe"
    # Last: its presence marks the recorder as installed.
    cp "$rec" "$WINEPREFIX/drive_c/lumora-tools/launchrec.exe"
}

_wineenv_prepare() {
    local arch=$1 build=$2
    rm -rf "$WINEPREFIX"
    WINEDLLOVERRIDES="mscoree,mshtml=" "$WINE" wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true

    _wineenv_recorder "$build"

    local reg="$build/.wineprefix-setup.reg"
    cat >"$reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="WenQuanYi Micro Hei"
"SimSun"="WenQuanYi Micro Hei"
"宋体"="WenQuanYi Micro Hei"
"MS Shell Dlg"="WenQuanYi Micro Hei"
"MS Shell Dlg 2"="WenQuanYi Micro Hei"
"Tahoma"="WenQuanYi Micro Hei"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_LOCAL_MACHINE\Software\Classes\http\shell\open\command]
@="\"C:\\lumora-tools\\launchrec.exe\" \"%1\""

[HKEY_LOCAL_MACHINE\Software\Classes\https\shell\open\command]
@="\"C:\\lumora-tools\\launchrec.exe\" \"%1\""
REG
    # UTF-16 with a BOM, so the Chinese font name survives whatever the code page.
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$reg"; } >"$reg.u16"
    "$WINE" regedit /S "$(wineenv_winpath "$reg.u16")" >/dev/null 2>&1 || true
    wineserver -w || true
    touch "$WINEPREFIX/.lumora-ready"
}
