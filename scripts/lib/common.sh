# Sourced by the scripts: packages, the virtual display and Wine.
set -euo pipefail

# Debian's Wine starts a program without a preloader, so the kernel may place the program's heap over the page
# at 0x7ffe0000 that Wine must map for every Windows program. That start then ends with exit code 1 before the
# program runs ("failed to map the shared user data", about one start in several thousand). Without address
# randomisation the heap lies right after Wine's loader, far below that page; every child keeps the setting.
# Only a script re-runs itself so: a shell that merely sources this file has no script to run again.
no_randomisation=0x40000 # the personality flag that setarch -R sets
if [[ ${BASH_SOURCE[1]-} == "$0" ]] && ((!(0x$(</proc/self/personality) & no_randomisation))) &&
    setarch "$(uname -m)" -R true 2>/dev/null; then
    exec setarch "$(uname -m)" -R "$0" "$@"
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

export WINEPREFIX=${ZVR_WINE_PREFIX:-$root/build/wine}
# Wine's own messages stay off unless ZVR_WINEDEBUG asks for some, such as err+all.
export WINEDEBUG=${ZVR_WINEDEBUG:--all}
# No offers to download runtimes, no debugger after a crash, no entries in the host's own menus.
export WINEDLLOVERRIDES='mscoree=;mshtml=;winedbg.exe=d;winemenubuilder.exe=d'
export LC_ALL=C.UTF-8
export PYTHONDONTWRITEBYTECODE=1

say() { echo "== $*" >&2; }

# Runs a command when the script ends, however it ends; the last one given runs first.
exit_commands=
at_exit() {
    exit_commands="$* || true; $exit_commands"
    trap "$exit_commands" EXIT
}

install_packages() {
    local package installed missing=() as_root=()
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n')
    for package in $(grep -v '^#' "$root/scripts/lib/packages.txt"); do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    # Debian's npm conflicts with other Node.js packages, so any npm will do.
    command -v npm >/dev/null || missing+=(npm)
    ((${#missing[@]})) || return 0

    say "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get -qq -o Acquire::Retries=3 update >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -qq -o Acquire::Retries=3 install -y --no-install-recommends "${missing[@]}" >/dev/null
}

# Points DISPLAY at an Xvfb of this script's own.
start_display() {
    local number
    exec {number}< <(exec Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp -noreset 2>/dev/null)
    at_exit "kill $!"
    read -r -u "$number" DISPLAY || { say "Xvfb did not start"; exit 1; }
    export DISPLAY=":$DISPLAY"
}

make_wine_prefix() {
    [[ -e $WINEPREFIX/complete ]] && return
    install_packages
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        [[ -e $WINEPREFIX/complete ]] && exit
        say "Making the Wine prefix"
        # As Windows 10, SDL asks uxtheme for a function that Wine 8 lacks, and crashes.
        DISPLAY= wine winecfg -v win81 &>/dev/null 9>&-
        wineserver -w
        touch "$WINEPREFIX/complete"
    ) 9>"$WINEPREFIX/make.lock"
}

stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w
}

# Keeps a Wine server up until the script ends: a program then starts in 60 ms instead of seconds.
# A script that finds another one in charge of the prefix shares that one's server.
start_wine() {
    make_wine_prefix
    exec 8>"$WINEPREFIX/server.lock"
    flock -n 8 || return 0
    stop_wine
    at_exit stop_wine
    wineserver -p 8>&-
    # The first program starts Wine's services, which would hold its output open for as long as they run.
    wine cmd /c exit &>/dev/null 8>&-
}

# attach_drives [LETTER: TYPE FOLDER]...: shows folders as drives of the type cdrom, floppy (removable), hd or
# network. Wine reads its drives when its server starts, so this ends the prefix's server.
attach_drives() {
    make_wine_prefix
    while (($#)); do
        ln -sfn "$3" "$WINEPREFIX/dosdevices/$1"
        DISPLAY= wine reg add 'HKLM\Software\Wine\Drives' /v "$1" /d "$2" /f &>/dev/null
        shift 3
    done
    stop_wine
}

# build_preset PRESET [TARGET...]
build_preset() {
    local preset=$1
    shift
    cd "$root"
    # Ninja configures again by itself after any other change, but would not read the presets.
    if [[ CMakePresets.json -nt build/$preset/build.ninja ]]; then
        say "Configuring $preset"
        cmake --preset "$preset"
    fi
    say "Building $preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# Our own C++ files, each ended by a NUL.
cpp_files() {
    find "$root" \( -path "$root/build" -o -name .git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
}
