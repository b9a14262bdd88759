# Some virtual machines cannot run 32-bit code. There Wine's loader runs under QEMU's user-mode emulator, from a
# private folder that changes nothing else on the machine. Sourced by common.sh.

emulated_wine=$cache/emulated-wine

runs_32_bit_code() {
    /usr/lib/wine/wine --version >/dev/null 2>&1
}

# Wine reserves its address space in a way that takes QEMU 7 many minutes, so the emulator comes from the backports.
fetch_emulator() {
    local into=$1 release mirror
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $release" "Origin: Debian" | sed -n 1p)
    [[ -n $mirror ]] || fail "found no Debian mirror to fetch qemu-user from; run 'apt-get update' as root"

    mkdir -p "$into/apt/lists/partial"
    echo "deb $mirror $release-backports main" >"$into/apt/sources.list"
    local apt=(apt-get -qq -o "Dir::Etc::sourcelist=$into/apt/sources.list" -o Dir::Etc::sourceparts=-
        -o "Dir::State::lists=$into/apt/lists" -o "Dir::Cache=$into/apt" -o "APT::Sandbox::User=$(id -un)")
    (cd "$into/apt" && "${apt[@]}" update && "${apt[@]}" download "qemu-user/$release-backports") ||
        fail "could not fetch qemu-user from $release-backports"
    dpkg-deb --fsys-tarfile "$into"/apt/qemu-user_*.deb | tar -x -C "$into" --strip-components=2 ./usr/bin/qemu-i386
    rm -r "$into/apt"
}

# Wine starts every process through a "wine-preloader" beside its loader when there is one: ours is the emulator.
make_emulated_wine() {
    local folder=$1
    mkdir -p "$folder/bin" "$folder/lib/wine"
    fetch_emulator "$folder"
    cp /usr/lib/wine/wine "$folder/lib/wine"
    ln -s /usr/lib/wine/wineserver "$folder/lib/wine"
    ln -s /usr/lib/i386-linux-gnu "$folder/lib"
    ln -s /usr/share "$folder"
    printf '#!/bin/sh\nexec "%s/bin/qemu-i386" "$@"\n' "$emulated_wine" >"$folder/lib/wine/wine-preloader"
    printf '#!/bin/sh\nWINELOADERNOEXEC=1 exec "%s/bin/qemu-i386" "%s/lib/wine/wine" "$@"\n' \
        "$emulated_wine" "$emulated_wine" >"$folder/bin/wine"
    chmod +x "$folder/lib/wine/wine-preloader" "$folder/bin/wine"
}

# Puts a `wine` that works on this machine on the PATH.
choose_wine() {
    [[ $PATH != "$emulated_wine"/* ]] && ! runs_32_bit_code || return 0
    install_packages wine64 # for a native Wine server
    make_once "$emulated_wine" "This machine cannot run 32-bit code: fetching an emulator for Wine" make_emulated_wine
    export PATH=$emulated_wine/bin:$PATH
}
