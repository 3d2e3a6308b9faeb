#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program under a window manager: the client size, the size and button hints, the
# centred frame, and a close through the window manager ending it with exit code 0; then the
# client size on scaled screens. Qt's own options on its command line are not taken: the
# program reads none, so its caption stays its own and its controls run left to right.
set -euo pipefail
program=$1
source "$(dirname "$0")/xsession.sh"

"$program" -qwindowtitle "Другое" -reverse &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE")

xsession_centred "$window" || fail "frame at $actual_left,$actual_top, expected $expected_left,$expected_top"
[ "$width x $height" = "555 x 299" ] || fail "client area $width x $height"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'program specified minimum size: 555 by 299' <<<"$hints" || fail "minimum size: $hints"
grep -q 'program specified maximum size: 555 by 299' <<<"$hints" || fail "maximum size: $hints"

# _MOTIF_WM_HINTS = flags, functions, decorations, ...: no minimise or maximise in either.
read -r functions decorations < <(xprop -id "$window" _MOTIF_WM_HINTS |
    sed 's/.*= //; s/,//g' | awk '{print $2, $3}')
(((functions & 0x18) == 0)) || fail "functions $functions allow minimise or maximise"
(((decorations & 0x60) == 0)) || fail "decorations $decorations show minimise or maximise"
(((functions & 0x20) != 0)) || fail "functions $functions do not allow closing"

wmctrl -i -c "$window"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running after the close"
status=0
xsession_wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
echo "window: client 555 x 299 at $actual_left,$actual_top, closed with exit code 0"

# On a screen of 125, 150 and 200 % (Xft.dpi 120, 144, 192) Qt scales the design once.
for scaled in "120 694 374" "144 833 449" "192 1110 598"; do
    read -r dpi expected_width expected_height <<<"$scaled"
    echo "Xft.dpi: $dpi" | xrdb -merge
    "$program" &
    pid=$!
    window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE")
    xsession_centred "$window" 3 || fail "at $dpi dpi: frame at $actual_left,$actual_top"
    [ "$width x $height" = "$expected_width x $expected_height" ] ||
        fail "at $dpi dpi: client area $width x $height"
    wmctrl -i -c "$window"
    xsession_wait "$pid"
    echo "window at $dpi dpi: client $width x $height"
done
