# Sourced by ./run and ./check: installs the Debian packages that are missing.

suite_packages="g++ cmake ninja-build libespeak-ng-dev libpcaudio-dev libpulse-dev libncurses-dev libzip-dev console-setup-linux"
test_packages="libgtest-dev libgmock-dev clang-format zip unzip python3 python3-dbfread python3-dbf shapelib pulseaudio pulseaudio-utils"

require_packages() {
    if ! command -v apt-get >/dev/null; then
        [ -d build ] || echo "Servono gli equivalenti di questi pacchetti Debian: $*" >&2
        return 0
    fi
    local missing=() package as_root=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installo i pacchetti mancanti: ${missing[*]}" >&2
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
}
