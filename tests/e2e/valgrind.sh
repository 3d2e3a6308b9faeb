#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program under valgrind's memcheck through a start, a press, a failure and a close:
# no memory error, and no definite leak whose allocation passes through the program's own code.
set -euo pipefail
program=$1
service=$2
port=$3
# The folder the debug information names the program's own sources by (Hardening.cmake): a frame
# whose file lies under it is the program's.
sources=$4
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/drive.sh"
log=$(mktemp)

fail() {
    echo "FAIL: $*" >&2
    stop_service
    cat "$log" >&2
    exit 1
}

serve --mode normal
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --num-callers=40 \
    --fullpath-after= --log-file="$log" "$program" &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE" 240)
xsession_activate "$window"
wait_for_keys
keys Tab Tab Tab space
wait_for_memo "$("$service" --forecast aries/today)" 240
# With the service gone the next press fails; Enter dismisses the message.
stop_service
keys space
dismiss_box "$(wait_for_box 240)"
wmctrl -i -c "$window"
status=0
xsession_wait "$pid" 300 || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
# An error or a definite leak is the program's own when one of the five innermost frames of
# its first stack lies in the program's sources; main() is on every stack, so deeper frames
# say nothing.
ours=$(awk -v own="($sources/" '
    /^==[0-9]+== [A-Z0-9]/ {frames = 0; done = 0; record = ($0 !~ /possibly lost|still reachable|indirectly lost/)}
    /^==[0-9]+==    (at|by) / {
        if (!done && record && ++frames <= 5 && index($0, own) > 0) {print; hit = 1}
    }
    /^==[0-9]+==  (Address|Uninitialised|Block)/ {done = 1}
    /^==[0-9]+== $/ {done = 1}
    END {exit hit ? 0 : 1}' "$log") && fail "errors or leaks in the program's code: $ours"
echo "valgrind: $(grep 'ERROR SUMMARY' "$log" | sed 's/==[0-9]*== //')"
rm -f "$log"
