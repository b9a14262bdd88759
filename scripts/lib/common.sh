# What the scripts share: installing the tools, building, and private Wine prefixes and displays. Source it from bash.
set -euo pipefail
# A command that fails inside $(...) ends the script too, as it would outside.
shopt -s inherit_errexit

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quenmoor
jobs=${QUENMOOR_JOBS:-$(nproc)}

export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES='mscoree=;mshtml=;winedbg.exe=;winemenubuilder.exe='

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# --- Packages

build_packages=(cmake ninja-build ccache python3 g++-mingw-w64-i686-posix lld-16 nlohmann-json3-dev googletest)
wine_packages=(wine wine32:i386 fonts-wine fonts-liberation xvfb xauth x11-utils locales)

install_packages() {
    command -v dpkg-query >/dev/null || fail "this is not a Debian system; install the equivalents of: $*"
    local package missing=() as_root=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null ||
            fail "as root, run: dpkg --add-architecture i386 && apt-get update && apt-get install ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    { "${as_root[@]}" dpkg --add-architecture i386 &&
        "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
    } || fail "could not install ${missing[*]}; install them with apt-get and try again"
}

# The sweep of other places runs the console where Wine takes code page 932: under this locale.
japanese_locale=ja_JP.UTF-8

provide_japanese_locale() {
    ! grep -qi '^ja_JP\.utf-\?8$' <<<"$(locale -a 2>/dev/null)" || return 0
    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    echo "Generating the locale $japanese_locale"
    "${as_root[@]}" localedef -i ja_JP -c -f UTF-8 "$japanese_locale" ||
        echo "${0##*/}: could not generate the locale $japanese_locale; the tests of code page 932 will fail" >&2
}

# --- Building

# build_preset PRESET [TARGET...]
build_preset() {
    local preset=$1 folder=$build
    shift
    [[ $preset == checked ]] || folder=$build/$preset
    [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$preset"
    cmake --build "$folder" --parallel "$jobs" ${1:+--target "$@"}
}

# --- Wine prefixes

# make_once FOLDER MESSAGE MAKER: unless FOLDER exists, has MAKER fill a new folder, which then takes that name.
make_once() {
    mkdir -p "${1%/*}"
    (
        flock 9
        [[ ! -d $1 ]] || exit 0
        echo "$2" >&2
        rm -rf "$1.new"
        "$3" "$1.new" 9>&-
        mv "$1.new" "$1"
    ) 9>"$1.lock"
}

source "$root/scripts/lib/emulation.sh"

boot_new_prefix() {
    export WINEPREFIX=$1
    DISPLAY='' wine wineboot --init >/dev/null 2>&1 || fail "Wine could not create a prefix in $1"
    wineserver --wait
}

# Creating a prefix takes a quarter of a minute, so one is made for the user and the others are linked copies of it.
make_prefix() {
    local prefix=$1 template=$cache/wine-prefix
    choose_wine
    [[ ! -d $prefix ]] || return 0
    make_once "$template" "Creating a Wine prefix" boot_new_prefix

    mkdir -p "${prefix%/*}"
    rm -rf "$prefix.new"
    cp -al "$template" "$prefix.new" 2>/dev/null || { rm -rf "$prefix.new" && cp -a "$template" "$prefix.new"; }
    cp --remove-destination "$template"/*.reg "$template/.update-timestamp" "$prefix.new"
    mv "$prefix.new" "$prefix"
}

# --- Desks
# A desk is a Wine prefix with a display of its own, so that programs on different desks share neither the keyboard
# focus nor the mouse. scripts/wine runs a program on a free one of the desks listed in QUENMOOR_DESKS.

own_desks=()
own_displays=()

open_desks() {
    local count=$1 number desk claim
    trap close_desks EXIT
    for ((number = 1; ${#own_desks[@]} < count; number++)); do
        desk=$build/desks/$number
        mkdir -p "$desk"
        exec {claim}>"$desk/owner"
        flock --nonblock "$claim" || continue

        make_prefix "$desk/prefix"
        rm -f "$desk/display"
        # Large enough for the console at the highest density that it is laid out for, three times the usual one.
        Xvfb -displayfd 3 -screen 0 3840x2700x24 -nolisten tcp -noreset 3>"$desk/display" >/dev/null 2>&1 &
        own_displays+=($!)
        own_desks+=("$desk")
        until [[ -s $desk/display ]]; do
            kill -0 $! 2>/dev/null || fail "Xvfb did not start"
            sleep 0.02
        done
    done

    local booting=() index
    for desk in "${own_desks[@]}"; do
        boot_desk "$desk" >/dev/null 2>&1 &
        booting+=($!)
    done
    # Each start is waited for on its own: a wait for all of them would answer for the last one alone.
    for index in "${!booting[@]}"; do
        wait "${booting[index]}" || fail "Wine did not start on the desk ${own_desks[index]}"
    done
    QUENMOOR_DESKS=$(IFS=: && echo "${own_desks[*]}")
    export QUENMOOR_DESKS
}

use_desk() {
    export WINEPREFIX=$1/prefix DISPLAY=:$(<"$1/display")
}

# usable_dpi N: N if the console can be laid out at that density (dots per inch), else the nearest density that it can.
usable_dpi() {
    [[ $1 =~ ^[0-9]+$ ]] || fail "a density is a whole number of dots per inch, not '$1'"
    local dpi=$((10#$1))
    ((dpi >= 96)) || dpi=96
    ((dpi <= 288)) || dpi=288
    ((dpi == 10#$1)) || echo "${0##*/}: the console is laid out at 96 to 288 dpi; $1 is taken as $dpi" >&2
    echo "$dpi"
}

# Gives the desk in use the density of QUENMOOR_DPI, 96 by default. Wine reads it as each program starts, so a desk
# changes density between two programs without restarting.
set_desk_dpi() {
    local dpi=${QUENMOOR_DPI:-96} mark=$WINEPREFIX/quenmoor-dpi key
    [[ $(cat "$mark" 2>/dev/null || echo 96) != "$dpi" ]] || return 0
    for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
        wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
            fail "could not set the density of $WINEPREFIX"
    done
    echo "$dpi" >"$mark"
}

# Wine's desktop process ends with the last program that has a window, and takes long to start again. A program that
# waits for input for ever keeps it.
boot_desk() {
    use_desk "$1"
    wineserver --kill || true
    # There is no window manager: Wine must draw the frames itself, and not wait for one whenever a window closes.
    grep -q '^"Managed"' "$WINEPREFIX/user.reg" ||
        printf '\n[Software\\\\Wine\\\\X11 Driver]\n"Decorated"="N"\n"Managed"="N"\n' >>"$WINEPREFIX/user.reg"
    # Wine then draws the caption buttons with its symbol font, which it finds only among the prefix's own fonts.
    cp --no-clobber /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wine cmd /c exit
    rm -f "$1/silence"
    mkfifo "$1/silence"
    wine cmd <>"$1/silence" &
    wine rundll32
}

close_desks() {
    local desk
    for desk in "${own_desks[@]}"; do
        WINEPREFIX=$desk/prefix wineserver --kill 2>/dev/null || true
    done
    ((${#own_displays[@]} == 0)) || kill "${own_displays[@]}" 2>/dev/null || true
}
