#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Windows release under Wine, as Windows users and package managers meet it: the installer
# refusing an old Windows; a run without /S driven through its pages by keys, "only for me" by
# default, ending by starting the program through the user's shell, with the licences in the
# folder; silent installs for all users and for the current user, with and without /D=, each
# checked in Windows' list of programs and removed by its own uninstall command; an upgrade over
# an older version with a file the new one has not, refused while the program runs, as the
# uninstaller refuses then, asked or silent; a downgrade refused; the portable zip, with the
# licences, showing a forecast; and the program, the uninstaller and the installer signed with a
# throwaway certificate.
# Usage: wine-release.sh <Windows build folder> <forecast-service> <port of the service the
# program was built for>; the titles and the version come from the build folder's settings.
# With WINE_SCREENSHOTS set to a folder, the installer's pages are saved there.
set -euo pipefail
build_dir=$(realpath "$1")
service=$2
port=$3
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/drive.sh"
scripts=$(dirname "$0")/../../scripts
# shellcheck source=../../scripts/stage.sh
source "$scripts/stage.sh"
# shellcheck source=cmake/settings.sh.in
source "$build_dir/settings.sh"
installer=$build_dir/Horoscope-$HOROSCOPE_VERSION-setup.exe
zip=$build_dir/Horoscope-$HOROSCOPE_VERSION-portable.zip
scratch=$xsession_dir/scratch
mkdir -p "$scratch"

stage "a new Wine prefix reporting Windows 10, with its fonts"
source "$(dirname "$0")/wineprefix.sh"

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvora.Horoscope'
drive_c=$WINEPREFIX/drive_c
user_folder=$(find "$drive_c/users" -maxdepth 1 -mindepth 1 -type d ! -name Public | head -n 1)
user_install=$user_folder/AppData/Local/Programs/Kelvora/Horoscope
all_users_install="$drive_c/Program Files/Kelvora/Horoscope"
user_shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$HOROSCOPE_PRODUCT.lnk"
all_users_shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$HOROSCOPE_PRODUCT.lnk"

# Runs an installer or uninstaller and everything it starts to their end; prints the exit code.
run_to_end() {
    local status=0
    wine "$@" >/dev/null 2>&1 || status=$?
    wineserver -w
    echo "$status"
}

# The uninstall key under root $1 (HKCU or HKLM), exported into $scratch/key.txt as UTF-8 (empty
# when there is none): reg prints text in a code page that has no Cyrillic, and its export is
# UTF-16.
export_key() {
    local file=$scratch/key.reg
    rm -f "$file"
    : >"$scratch/key.txt"
    wine reg export "$1\\$key" "$(winepath -w "$file")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' >"$scratch/key.txt"
}

# A value of the last exported key: a string as it is, a number as 0x and its hex digits.
exported_value() {
    awk -v name="\"$1\"=" '
        index($0, name) == 1 {
            value = substr($0, length(name) + 1)
            if (value ~ /^dword:/) {
                print "0x" substr(value, 7)
                exit
            }
            text = substr(value, 2, length(value) - 2)
            for (i = 1; i <= length(text); i++) {
                c = substr(text, i, 1)
                if (c == "\\") c = substr(text, ++i, 1)
                printf "%s", c
            }
            print ""
        }' "$scratch/key.txt"
}

# Value $2 of the uninstall key under root $1.
key_value() {
    export_key "$1"
    exported_value "$2"
}

key_exists() {
    wine reg query "$1\\$key" >/dev/null 2>&1
}

# Checks the uninstall key under root $1 for an install of mode $2 in Windows folder $3 whose
# files are in folder $4.
check_key() {
    local root=$1 mode=$2 windows_folder=$3 folder=$4 kib
    export_key "$root"
    [ "$(exported_value DisplayName)" = "$HOROSCOPE_PRODUCT" ] || fail "$root: DisplayName"
    [ "$(exported_value DisplayVersion)" = "$HOROSCOPE_VERSION" ] || fail "$root: DisplayVersion"
    [ "$(exported_value Publisher)" = Kelvora ] || fail "$root: Publisher"
    [ "$(exported_value InstallLocation)" = "$windows_folder" ] ||
        fail "$root: InstallLocation '$(exported_value InstallLocation)', expected '$windows_folder'"
    [ "$(exported_value InstallMode)" = "$mode" ] || fail "$root: InstallMode"
    [ "$(exported_value DisplayIcon)" = "$windows_folder\\Project1.exe" ] || fail "$root: DisplayIcon"
    [ "$(exported_value UninstallString)" = "\"$windows_folder\\uninstall.exe\" /$mode" ] ||
        fail "$root: UninstallString '$(exported_value UninstallString)'"
    [ "$(exported_value QuietUninstallString)" = "\"$windows_folder\\uninstall.exe\" /$mode /S" ] ||
        fail "$root: QuietUninstallString"
    (($(exported_value NoModify) == 1)) || fail "$root: NoModify"
    (($(exported_value NoRepair) == 1)) || fail "$root: NoRepair"
    # The installed files' size in KiB, within a KiB per file for the rounding of each.
    kib=$(($(exported_value EstimatedSize)))
    local expected files
    expected=$(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
    files=$(find "$folder" -type f | wc -l)
    ((kib - expected <= files && expected - kib <= files)) ||
        fail "$root: EstimatedSize $kib KiB, the files take $expected KiB"
}

# Removes the install registered under root $1 through its QuietUninstallString, as a package
# manager does, and checks that the files in $2, the shortcut $3 and the key are gone.
quiet_uninstall() {
    local command exe arguments
    command=$(key_value "$1" QuietUninstallString)
    exe=${command#\"}
    exe=${exe%%\"*}
    arguments=${command#\""$exe"\" }
    # shellcheck disable=SC2086  # the command's arguments, one word each
    [ "$(run_to_end "$exe" $arguments)" = 0 ] || fail "the uninstall command failed"
    [ ! -e "$2" ] || fail "left behind: $(find "$2")"
    [ ! -e "$3" ] || fail "the shortcut $3 is left behind"
    ! key_exists "$1" || fail "the $1 key is left behind"
}

# Checks that folder $1 holds the program's licence and the third parties' notices and texts.
check_licences() {
    local file
    for file in LICENSE THIRD-PARTY.md licenses/qt/LGPL-3.0-only.txt licenses/GPL-3.0-only.txt \
        licenses/mingw-w64/GCC-exception-3.1.txt licenses/nsis.txt; do
        [ -s "$1/$file" ] || fail "$file is not in $1"
    done
    grep -q '^MIT License' "$1/LICENSE" || fail "$1/LICENSE is not the MIT licence"
}

# An uninstaller run without _?= goes on as a copy of itself in the temporary folder, which
# the waits of run_to_end cannot be used for while the program runs.
uninstaller_copy_ended() {
    ! pgrep -f '(Au_|Un_A)\.exe' >/dev/null
}

# A checksum of every file in folder $1 and its name.
folder_digest() {
    (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) | sha256sum
}

stage "an old Windows is refused"
wine_reports win7
# A refusal ends with exit code 2.
[ "$(run_to_end "$installer" /S /CurrentUser)" = 2 ] || fail "no refusal on Windows 7"
[ ! -e "$user_install" ] || fail "Windows 7: files were installed"
! key_exists HKCU || fail "Windows 7: the program was registered"
wine_reports win10

stage "a double-click: the pages, by keys"
# Wine's trace of the processes the installer starts shows the command of the finish page.
WINEDEBUG=+process wine "$installer" >/dev/null 2>"$scratch/setup-processes.log" &
setup_pid=$!
setup=$(xsession_window "Установка $HOROSCOPE_PRODUCT" 60) || fail "no installer window"
xsession_activate "$setup"
sleep 1
[ -z "${WINE_SCREENSHOTS:-}" ] || import -window root "$WINE_SCREENSHOTS/1-mode.png"
# Next on the mode page, as it stands, then Install on the folder page.
keys Return
sleep 1
[ -z "${WINE_SCREENSHOTS:-}" ] || import -window root "$WINE_SCREENSHOTS/2-folder.png"
keys Return
# The size in the list of programs is the install's last step; the finish page follows it.
installed_for_user() { [ -n "$(key_value HKCU EstimatedSize)" ]; }
xsession_poll 60 installed_for_user || fail "nothing installed for the user"
sleep 2
[ -z "${WINE_SCREENSHOTS:-}" ] || import -window root "$WINE_SCREENSHOTS/3-finish.png"
# Done on the finish page, whose "start the program" box is checked.
xsession_activate "$setup"
keys Return
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE" 60) || fail "the finish page started nothing"
wait "$setup_pid" || fail "the installer ended with exit code $?"
wmctrl -i -c "$window"
wineserver -w
# The program is started by the user's shell, never by the installer, which may run with an
# administrator's rights (what Wine, which has no UAC, cannot show).
grep -a 'CreateProcessInternalW' "$scratch/setup-processes.log" | grep -ai 'explorer\.exe' |
    grep -aq 'Project1\.exe' || fail "the finish page did not start the program through explorer.exe"
[ ! -e "$all_users_install" ] || fail "the default installed for all users"
user_windows_folder=$(winepath -w "$user_install")
check_key HKCU CurrentUser "$user_windows_folder" "$user_install"
[ -e "$user_shortcut" ] || fail "no shortcut in the user's Start menu"
check_licences "$user_install"
[ -f "$user_install/translations/qtbase_ru.qm" ] || fail "Qt's translation is not installed"
quiet_uninstall HKCU "$user_install" "$user_shortcut"

stage "silent, for all users"
[ "$(run_to_end "$installer" /S /AllUsers)" = 0 ] || fail "the install for all users failed"
[ -f "$all_users_install/Project1.exe" ] || fail "nothing under Program Files"
check_key HKLM AllUsers 'C:\Program Files\Kelvora\Horoscope' "$all_users_install"
! key_exists HKCU || fail "an install for all users wrote the user's key"
[ -e "$all_users_shortcut" ] || fail "no shortcut in the common Start menu"
quiet_uninstall HKLM "$all_users_install" "$all_users_shortcut"

for mode in CurrentUser AllUsers; do
    stage "silent, $mode, into a folder of its own"
    root=HKCU shortcut=$user_shortcut
    [ "$mode" = CurrentUser ] || root=HKLM shortcut=$all_users_shortcut
    folder=$drive_c/Horoscope-$mode
    [ "$(run_to_end "$installer" /S "/$mode" "/D=C:\\Horoscope-$mode")" = 0 ] ||
        fail "the install into C:\\Horoscope-$mode failed"
    [ -f "$folder/Project1.exe" ] || fail "/D= not honoured for $mode"
    check_key "$root" "$mode" "C:\\Horoscope-$mode" "$folder"
    quiet_uninstall "$root" "$folder" "$shortcut"
done

stage "an upgrade over an older version"
old=$scratch/old/Horoscope
mkdir -p "$old"
cp -r "$build_dir/deploy/Horoscope/." "$old"
echo "a file that only the older version has" >"$old/stale.txt"
"$scripts/make-installer" "$build_dir" "$old" "$scratch/old-setup.exe" 0.9.0
[ "$(run_to_end "$scratch/old-setup.exe" /S /CurrentUser)" = 0 ] || fail "the older version failed"
[ -f "$user_install/stale.txt" ] || fail "the older version did not install its own file"

stage "an upgrade and an uninstall while the program runs"
wine "$user_install/Project1.exe" >/dev/null 2>&1 &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE" 60)
before=$(folder_digest "$user_install")
status=0
wine "$installer" /S >/dev/null 2>&1 || status=$?
((status == 2)) || fail "exit code $status from the installer while the program ran"
[ "$(folder_digest "$user_install")" = "$before" ] || fail "the running program's files changed"
# A double-click asks first, before any page: one Cancel ends the installer, having changed
# nothing (on a page, Cancel would ask whether to leave).
wine "$installer" >/dev/null 2>&1 &
setup_pid=$!
question=$(xsession_window "Установка $HOROSCOPE_PRODUCT" 60) || fail "no question from the installer"
xsession_activate "$question"
keys Escape
status=0
wait "$setup_pid" || status=$?
((status == 2)) || fail "exit code $status from the installer after the question was cancelled"
# The uninstaller refuses alike: asked, and cancelled; silent, with the refusal's exit code,
# which NSIS gives its caller when the uninstaller runs in place (_?=, as an upgrade runs it);
# its quiet uninstall command, whose copy in the temporary folder refuses, leaves everything too.
wine "$user_install/uninstall.exe" /CurrentUser >/dev/null 2>&1 &
uninstall_pid=$!
question=$(xsession_window "Удаление $HOROSCOPE_PRODUCT" 60) || fail "no question from the uninstaller"
xsession_activate "$question"
keys Escape
wait "$uninstall_pid" || true
xsession_poll 30 uninstaller_copy_ended || fail "the uninstaller did not end after the question"
status=0
wine "$user_install/uninstall.exe" /S /CurrentUser "_?=$(winepath -w "$user_install")" \
    >/dev/null 2>&1 || status=$?
((status == 2)) || fail "exit code $status from the silent uninstaller while the program ran"
command=$(key_value HKCU QuietUninstallString)
# shellcheck disable=SC2086  # the command's arguments, one word each
wine "$user_install/uninstall.exe" ${command#*\" } >/dev/null 2>&1 || true
xsession_poll 30 uninstaller_copy_ended || fail "the quiet uninstall command did not end"
[ "$(folder_digest "$user_install")" = "$before" ] || fail "the uninstaller changed the running program's files"
key_exists HKCU || fail "the uninstaller removed the entry while the program ran"
[ -e "$user_shortcut" ] || fail "the uninstaller removed the shortcut while the program ran"
wmctrl -i -c "$window"
wait "$pid" || true
wineserver -w

stage "the upgrade"
[ "$(run_to_end "$installer" /S)" = 0 ] || fail "the upgrade failed"
[ ! -e "$user_install/stale.txt" ] || fail "the older version's own file is left behind"
check_key HKCU CurrentUser "$user_windows_folder" "$user_install"
! key_exists HKLM || fail "the upgrade wrote a second entry, for all users"
wine "$user_install/Project1.exe" >/dev/null 2>&1 &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE" 60) || fail "the upgraded program does not start"
wmctrl -i -c "$window"
wait "$pid" || fail "the upgraded program ended with exit code $?"

stage "a downgrade, silent"
[ "$(run_to_end "$scratch/old-setup.exe" /S)" = 2 ] || fail "no refusal of the downgrade"
[ "$(key_value HKCU DisplayVersion)" = "$HOROSCOPE_VERSION" ] || fail "the downgrade replaced the version"
[ ! -e "$user_install/stale.txt" ] || fail "the downgrade installed its files"
quiet_uninstall HKCU "$user_install" "$user_shortcut"

stage "the portable zip"
unzip -q "$zip" -d "$scratch/portable"
check_licences "$scratch/portable/Horoscope"
serve --mode normal
wine "$scratch/portable/Horoscope/Project1.exe" >/dev/null 2>&1 &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE" 60)
xsession_activate "$window"
wait_for_keys
keys Tab Tab Tab space
wait_for_memo "$("$service" --forecast aries/today)"
wmctrl -i -c "$window"
wait "$pid" || fail "the portable program ended with exit code $?"
stop_service

stage "signed with a throwaway certificate"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Horoscope test signer" \
    -keyout "$scratch/key.pem" -out "$scratch/cert.pem" 2>/dev/null
export HOROSCOPE_SIGN_PASSWORD=throwaway-password HOROSCOPE_SIGN_PFX=$scratch/signer.pfx
openssl pkcs12 -export -inkey "$scratch/key.pem" -in "$scratch/cert.pem" -out "$HOROSCOPE_SIGN_PFX" \
    -passout env:HOROSCOPE_SIGN_PASSWORD
signed=$scratch/signed/Horoscope
mkdir -p "$signed"
cp -r "$build_dir/deploy/Horoscope/." "$signed"
log=$scratch/signing.log
{
    "$scripts/sign" "$signed/Project1.exe"
    "$scripts/make-installer" "$build_dir" "$signed" "$scratch/signed-setup.exe"
} >"$log" 2>&1 || fail "signing failed: $(tail -n 5 "$log")"
! grep -q "$HOROSCOPE_SIGN_PASSWORD" "$log" || fail "the password reached the build's output"
[ "$(run_to_end "$scratch/signed-setup.exe" /S /CurrentUser '/D=C:\Horoscope-signed')" = 0 ] ||
    fail "the signed installer failed"
for file in "$signed/Project1.exe" "$scratch/signed-setup.exe" "$drive_c/Horoscope-signed/uninstall.exe" \
    "$drive_c/Horoscope-signed/Project1.exe"; do
    osslsigncode verify -CAfile "$scratch/cert.pem" -in "$file" >"$scratch/verify.log" 2>&1 ||
        fail "$(basename "$file") is not signed by the test's certificate: $(tail -n 3 "$scratch/verify.log")"
done
unset HOROSCOPE_SIGN_PFX HOROSCOPE_SIGN_PASSWORD
echo "wine release: Windows 7 refused; pages driven, only for me by default, program started" \
    "from the finish page through explorer.exe, licences installed; all users and current user," \
    "with and without /D=, keys checked and removed; upgrade with a stale file, installer and" \
    "uninstaller refused while running; downgrade refused; portable zip with the licences shows" \
    "a forecast; program, uninstaller and installer signed"
