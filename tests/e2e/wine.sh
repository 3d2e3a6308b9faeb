#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Windows program under Wine, as a Windows user gets it: the installer run silently for the
# current user in a scratch Wine prefix, then the installed program started from the Start
# menu's folder, its window checked, a forecast from the stand-in service read back through
# the clipboard, the memo's context menu in Russian (and in English from a folder without Qt's
# translation), the failure box leaving the memo as it was, a page cut short by an orderly
# close shown as it came, a sign chosen by typing into the open list and into the closed field,
# a radio button checked by a click on the right end of its box, a close during a request ending it
# at once with exit code 0, its size at 125 and 150 %, and the uninstaller removing what the
# installer put in place; then the installer and the uninstaller moved to another base address.
# Usage: wine.sh <installer> <forecast-service> <port of the service the program was built for>
# with HOROSCOPE_WINDOW_TITLE and HOROSCOPE_APPLICATION_TITLE set to the build's titles
# (the build folder's settings.sh).
# With WINE_SCREENSHOT set, the screen showing the forecast is saved there.
set -euo pipefail
installer=$(realpath "$1")
service=$2
port=$3
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/drive.sh"
source "$(dirname "$0")/../../scripts/stage.sh"

stage "a new Wine prefix reporting Windows 10, with its fonts"
source "$(dirname "$0")/wineprefix.sh"

stage "silent install for the current user"
wine "$installer" /S /CurrentUser >/dev/null 2>&1
wineserver -w
exe=$(find "$WINEPREFIX/drive_c/users" -path '*Kelvora/Horoscope/Project1.exe' | head -n 1)
[ -n "$exe" ] || fail "Project1.exe is not installed under the user's folders"
folder=$(dirname "$exe")
for file in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll translations/qtbase_ru.qm libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    uninstall.exe; do
    [ -f "$folder/$file" ] || fail "$file is not installed"
done
# Its sections start on page boundaries in the file (the link option of app/CMakeLists.txt),
# and the folder's strip has kept them there.
alignment=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '$1 == "FileAlignment" {print $2}')
[ "$alignment" = 00001000 ] ||
    fail "Project1.exe's sections are $alignment-aligned in its file, not page-aligned"
/usr/bin/python3 "$(dirname "$0")/pe_hardening.py" "$folder" "$folder/uninstall.exe" >/dev/null ||
    fail "the installed files are not all hardened"
shortcut=$(find "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/*' -name 'Гороскоп.lnk')
[ -n "$shortcut" ] || fail "no Start-menu shortcut"

stage "the installed program against the stand-in service"
serve --mode normal
wine "$exe" >/dev/null 2>&1 &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE" 60)
xsession_activate "$window"
# Centred by the frame that Windows would draw, whose caption Wine measures a little unlike the
# window manager's.
xsession_centred "$window" 3 ||
    fail "frame at $actual_left,$actual_top, expected $expected_left,$expected_top"
[ "$width x $height" = "555 x 299" ] || fail "client area $width x $height"
wait_for_keys
mark="вставлено из меню"
shown=$(paste_through_russian_menu "$mark")
[ "$shown" = "$mark" ] || fail "the memo's menu pasted '$shown': it is not Russian"
keys ctrl+a Delete Tab Tab Tab
keys space
expected=$("$service" --forecast aries/today)
wait_for_memo "$expected"
[ -z "${WINE_SCREENSHOT:-}" ] || import -window root "$WINE_SCREENSHOT"

stage "a failing press"
stop_service
keys space
dismiss_box "$(wait_for_box 60)"
shown=$(memo_text)
[ "$shown" = "$expected" ] || fail "memo changed by the failure: '$shown'"

# Wine ends a connection reset by the server as if it were closed in order, so a reset inside
# the page is tested on Linux only.
stage "a page cut short by an orderly close"
serve --mode cut-short
keys Tab Tab Tab space
wait_for_request
# The page came whole before the close: no failure, and the same forecast.
sleep 2
[ -z "$(message_box "$window")" ] || fail "the page cut short by an orderly close failed"
shown=$(memo_text)
[ "$shown" = "$expected" ] || fail "the memo shows '$shown' after the page cut short"

stage "a sign chosen by typing into the open list and into the closed field"
serve --mode normal
# Memo -> list, opened; "в", a pause, "в" again: "Весы", the first from the top, as a new search;
# Enter takes it; -> "Сегодня" -> the button.
keys Tab alt+Down Cyrillic_ve
sleep 0.7
keys Cyrillic_ve Return Tab Tab space
wait_for_memo "$("$service" --forecast libra/today)"
# Button -> memo -> list, closed: "в" and "о" at once select "Водолей".
keys Tab Tab Cyrillic_ve Cyrillic_o Tab Tab space
wait_for_memo "$("$service" --forecast aquarius/today)"
keys Tab

stage "a click on the right end of \"Завтра\"'s box, past its caption"
# It checks the button and focuses it; -> the button; then back to the memo.
click_right_end_of_tomorrow "$window"
keys Tab space
wait_for_memo "$("$service" --forecast aquarius/tomorrow)"
keys Tab

stage "a close while a request waits"
close_during_request

# The memo's Russian menu above comes from translations/ beside the program: in a folder without
# it the program runs as before, with Qt's texts in English.
stage "a folder without Qt's translation"
untranslated=$xsession_dir/untranslated
cp -r "$folder" "$untranslated"
rm -r "$untranslated/translations"
wine "$untranslated/Project1.exe" >/dev/null 2>&1 &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE" 60)
xsession_activate "$window"
wait_for_keys
shown=$(paste_through_russian_menu "$mark")
[ -z "$shown" ] || fail "without the translation the memo's menu pasted '$shown'"
wmctrl -i -c "$window"
xsession_wait "$pid" || fail "without the translation the program ended with exit code $?"
rm -rf "$untranslated"

# At 125 % and 150 % the window is its layout scaled once.
for dpi in 120 144; do
    stage "the window at $dpi dots per inch"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
    wine "$exe" >/dev/null 2>&1 &
    pid=$!
    window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE" 60)
    expected_size="$(((555 * dpi + 48) / 96)) x $(((299 * dpi + 48) / 96))"
    read -r width height < <(xwininfo -id "$window" |
        awk '/^  Width:/ {w = $2} /^  Height:/ {print w, $2}')
    [ "$width x $height" = "$expected_size" ] ||
        fail "client area $width x $height at $dpi dots per inch, expected $expected_size"
    wmctrl -i -c "$window"
    xsession_wait "$pid" || fail "exit code $? at $dpi dots per inch"
done

stage "silent uninstall"
wine "$folder/uninstall.exe" /S /CurrentUser >/dev/null 2>&1
wineserver -w
[ ! -e "$folder" ] || fail "left behind: $(find "$folder")"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left behind"
# Moved to another base with their relocations applied, as ASLR moves them: a pointer that the
# relocations miss, or relocations that makensis left behind, point where nothing is mapped.
# The moved copies fail NSIS's check of the file's bytes, so it is skipped (/NCRC).
stage "the installer and the uninstaller moved as ASLR moves them"
moved=$xsession_dir/moved-setup.exe
base=7ff712340000
/usr/bin/python3 "$(dirname "$0")/pe_rebase.py" "$installer" "$moved" "$base"
wine "$moved" /NCRC /S /CurrentUser >/dev/null 2>&1 || fail "the moved installer ended with $?"
wineserver -w
[ -f "$exe" ] || fail "the moved installer installed no Project1.exe"
/usr/bin/python3 "$(dirname "$0")/pe_rebase.py" "$folder/uninstall.exe" "$moved" "$base"
cp "$moved" "$folder/uninstall.exe"
wine "$folder/uninstall.exe" /NCRC /S /CurrentUser >/dev/null 2>&1 ||
    fail "the moved uninstaller ended with $?"
wineserver -w
[ ! -e "$folder" ] || fail "the moved uninstaller left behind: $(find "$folder")"

echo "wine: installed, window 555 x 299 (scaled once at 120 and 144 dpi), forecast shown," \
    "failure box dismissed, a page cut short shown, closed during a request in $close_ms ms with exit code 0, uninstalled," \
    "installed and uninstalled again moved to $base"
