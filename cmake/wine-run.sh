#!/bin/sh
# Runs a Windows program under wine for CTest: wine-run.sh PREFIX PROGRAM [ARGS...]
# ZORLAT_WINEPREFIX, when set, overrides PREFIX; ZORLAT_WINE names the wine loader to use.
set -eu
prefix=${ZORLAT_WINEPREFIX:-$1}
shift

if [ -n "${ZORLAT_WINE:-}" ]; then
    wine=$ZORLAT_WINE
elif [ -x /usr/lib/wine/wine64 ]; then
    wine=/usr/lib/wine/wine64   # Debian's 64-bit loader; /usr/bin/wine wants wine32 and nags
else
    wine=$(command -v wine64 || command -v wine) || { echo "wine-run.sh: wine not found" >&2; exit 127; }
fi

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko: their installers would want a network and a display.
export WINEDLLOVERRIDES="mscoree=;mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
unset DISPLAY WAYLAND_DISPLAY

# The first start creates the prefix, which takes many seconds; parallel tests wait for one creator.
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/system.reg" ]; then
            "$wine" wineboot.exe -i >/dev/null 2>&1 || true
            wineserver=$(dirname "$wine")/wineserver
            [ -x "$wineserver" ] || wineserver=wineserver
            "$wineserver" -w || true
        fi
    ) 9>"$prefix.lock"
    [ -f "$prefix/system.reg" ] || { echo "wine-run.sh: could not create wine prefix $prefix" >&2; exit 1; }
fi

# Windows programs end lines with CR LF; test discovery parses the listing line by line, so it gets LF.
case " $* " in
*" --gtest_list_tests "*)
    listing=$(mktemp)
    set +e
    "$wine" "$@" >"$listing"
    status=$?
    set -e
    tr -d '\r' <"$listing"
    rm -f "$listing"
    exit $status
    ;;
esac

exec "$wine" "$@"
