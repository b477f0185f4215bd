#!/usr/bin/env bash
# Checks the Windows downloads of scripts/package-windows.sh, the installer
# under Wine (WINEPREFIX: the prefix it was installed into by wine_session.sh).
#   installed     the files, the Start-menu shortcut, the uninstall entry
#   uninstall     the silent uninstall leaves none of them; then the same round
#                 into a folder given with /D=
#   program-zip   the program's zip unpacks to torus.exe and its controls
#
# usage: check_windows_packages.sh STEP PACKAGES_DIR VERSION WINDOWS_BUILD WORK_DIR
set -euo pipefail
step=$1
packages=$2
version=$3
windows_build=$4
work=$5

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() { echo "ok: $*"; }

setup=$packages/torus-$version-win64-setup.exe
program_zip=$packages/torus-$version-win64.zip
shortcut="${WINEPREFIX:-}/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Un tore en rotation.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Torus'

# The Unix path of a C:\ path in the prefix.
# shellcheck disable=SC1003 # a backslash, not a quote
unix_path() { echo "${WINEPREFIX:-}/drive_c/$(echo "${1#C:\\}" | tr '\\' /)"; }

# The value NAME of the uninstall key, as `wine reg query` prints it.
registry_value() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { sub(/^[ ]*[^ ]+[ ]+[^ ]+[ ]+/, ""); print; found = 1 } END { exit !found }'
}

# Installed into the Windows folder DIR: the files, the shortcut to them and
# the uninstall entry naming them.
check_installed() { # check_installed DIR
    local dir=$1 unix
    unix=$(unix_path "$dir")
    [ -d "$unix" ] || fail "no folder $dir"
    local files
    files=$(cd "$unix" && find . -type f | sort | tr '\n' ' ')
    [ "$files" = "./controls.txt ./torus.exe ./uninstall.exe " ] ||
        fail "$dir should hold controls.txt, torus.exe and uninstall.exe, holds: $files"
    cmp -s "$unix/torus.exe" "$windows_build/torus.exe" || fail "$dir\\torus.exe is not the build's"
    grep -q Quitter "$unix/controls.txt" || fail "$dir\\controls.txt does not list the controls"
    ok "$dir holds torus.exe (the build's), controls.txt and uninstall.exe"

    [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
    # A shell link keeps the target's path, and the icon's with its index, as text.
    strings -a "$shortcut" | grep -qxF "$dir\\torus.exe" ||
        fail "the shortcut does not point at $dir\\torus.exe: $(strings -a "$shortcut" | tr '\n' ' ')"
    strings -a -el "$shortcut" | grep -q "$(printf '%s' "$dir\\torus.exe" | sed 's/[\\.]/\\&/g')\$" ||
        fail "the shortcut takes its icon from elsewhere: $(strings -a -el "$shortcut" | tr '\n' ' ')"
    ok "Start menu: \"Un tore en rotation\" runs $dir\\torus.exe with its icon"

    local name expected actual
    while IFS='|' read -r name expected; do
        actual=$(registry_value "$name") || fail "the uninstall key has no $name"
        [ "$actual" = "$expected" ] || fail "$key $name is '$actual', expected '$expected'"
        ok "$name: $actual"
    done <<EOF_VALUES
DisplayName|Torus
DisplayVersion|$version
Publisher|The torus maintainers
DisplayIcon|$dir\\torus.exe,0
InstallLocation|$dir
UninstallString|"$dir\\uninstall.exe"
QuietUninstallString|"$dir\\uninstall.exe" /S
EOF_VALUES
}

# Runs the uninstaller silently; it hands over to a copy of itself and returns
# at once, so wait for Wine to have nothing left running.
uninstall() { # uninstall DIR
    wineserver --kill 2>/dev/null || true
    local status=0
    env -u DISPLAY timeout 120 wine "$1\\uninstall.exe" /S </dev/null || status=$?
    wineserver --wait
    [ "$status" -eq 0 ] || fail "the uninstaller ended with status $status"
}

check_nothing_left() { # check_nothing_left DIR
    local unix
    unix=$(unix_path "$1")
    [ ! -e "$unix" ] || fail "$1 is still there: $(cd "$unix" && find . | tr '\n' ' ')"
    [ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
    if wine reg query "$key" >/dev/null 2>&1; then
        fail "the uninstall key is still there"
    fi
    wineserver --wait
    ok "uninstalled from $1: no file, shortcut or key left"
}

case $step in
installed)
    check_installed 'C:\Program Files\Torus'
    ;;
uninstall)
    uninstall 'C:\Program Files\Torus'
    check_nothing_left 'C:\Program Files\Torus'
    # Elsewhere with /D=, the last option and unquoted as NSIS wants it (Wine
    # would quote a path with spaces).
    other='C:\Jeux\Torus'
    status=0
    env -u DISPLAY timeout 120 wine "$setup" /S "/D=$other" </dev/null || status=$?
    wineserver --wait
    [ "$status" -eq 0 ] || fail "the installer with /D= ended with status $status"
    check_installed "$other"
    uninstall "$other"
    check_nothing_left "$other"
    ;;
program-zip)
    rm -rf "$work"
    mkdir -p "$work"
    unzip -q "$program_zip" -d "$work" || fail "$program_zip does not unpack"
    files=$(cd "$work" && find . -type f | sort | tr '\n' ' ')
    [ "$files" = "./torus-$version-win64/controls.txt ./torus-$version-win64/torus.exe " ] ||
        fail "$(basename "$program_zip") should hold torus-$version-win64/ with torus.exe and controls.txt, holds: $files"
    cmp -s "$work/torus-$version-win64/torus.exe" "$windows_build/torus.exe" ||
        fail "the zip's torus.exe is not the build's"
    controls=$work/torus-$version-win64/controls.txt
    # Every row of the README's table, in Notepad's line ends.
    for control in "Space (any modifiers): stop or resume the spin" 'Right button: menu with "Quitter"' \
        "Escape (any modifiers): quit (exit status 0)"; do
        grep -qF -- "- $control"$'\r' "$controls" || fail "controls.txt lacks '$control' (CRLF ended)"
    done
    ok "$(basename "$program_zip"): torus.exe and controls.txt ($(wc -l <"$controls") lines)"
    ;;
*)
    fail "unknown step '$step'"
    ;;
esac
