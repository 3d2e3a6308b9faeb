# shellcheck shell=bash disable=SC2154  # $xsession_dir is xsession.sh's
# Sourced after xsession.sh: a new Wine prefix in the session's folder, reporting Windows 10,
# with the fonts that a Windows desk has for the program's window.
WINEPREFIX=$xsession_dir/wine
WINEDEBUG=-all
# No Mono or Gecko: nothing of the program needs them, and their set-up would ask to download.
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
stop_wine() { wineserver -k 2>/dev/null || true; }
trap 'stop_wine; xsession_stop' EXIT

# Makes Wine report Windows version $1 (win10, win7...).
wine_reports() {
    wine winecfg -v "$1" >/dev/null 2>&1
    wineserver -w
}

wineboot --init >/dev/null 2>&1
wineserver -w
wine_reports win10
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# The nearest equivalents of the window's fonts, which Windows has and Wine has not, as on
# Linux: DejaVu Sans for the "MS Sans Serif" of the controls (Wine's own outline copy of it is
# three pixels taller, which would make the window scale itself by 16/13, and Wine's Tahoma
# keeps its size in device pixels at 125 %), Liberation Sans, drawn to Arial's measures, for
# the memo's Arial.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v 'MS Sans Serif' /d 'DejaVu Sans' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f \
    >/dev/null 2>&1
wineserver -w
