#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program under valgrind's memcheck through a start, a press, a failure and a close:
# no memory error, and no definite leak whose allocation passes through the program's own code.
set -euo pipefail
program=$1
service=$2
port=$3
# A stack passes through the program's own code when it names one of its source files.
own='[( ](Unit[12]|T[A-Z][A-Za-z]*|Cookie[A-Za-z]*|HttpResponseParser|RequestWriter|Url|ForecastText|SignTable|Prediction|Cp1251|ScreenCentring)\.(cpp|h):[0-9]'
source "$(dirname "$0")/xsession.sh"
log=$(mktemp)

fail() {
    echo "FAIL: $*" >&2
    cat "$log" >&2
    exit 1
}

"$service" --port "$port" --mode normal >/dev/null &
service_pid=$!
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --num-callers=40 \
    --log-file="$log" "$program" &
pid=$!
window=$(xsession_window 'Гороскоп@KELVORA' 240)
xdotool windowactivate --sync "$window"
sleep 2
xdotool key --delay 200 Tab Tab Tab space
sleep 15
kill "$service_pid"
wait "$service_pid" || true
# With the service gone the next press fails; Enter dismisses the message.
xdotool key --delay 200 space
sleep 15
xdotool key Return
sleep 5
wmctrl -i -c "$window"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
# An error or a definite leak is the program's own when one of the five innermost frames of
# its first stack is in the program's sources; main() is on every stack, so deeper frames
# say nothing.
ours=$(awk -v own="$own" '
    /^==[0-9]+== [A-Z0-9]/ {frames = 0; done = 0; record = ($0 !~ /possibly lost|still reachable|indirectly lost/)}
    /^==[0-9]+==    (at|by) / {
        if (!done && record && ++frames <= 5 && $0 ~ own) {print; hit = 1}
    }
    /^==[0-9]+==  (Address|Uninitialised|Block)/ {done = 1}
    /^==[0-9]+== $/ {done = 1}
    END {exit hit ? 0 : 1}' "$log") && fail "errors or leaks in the program's code: $ours"
echo "valgrind: $(grep 'ERROR SUMMARY' "$log" | sed 's/==[0-9]*== //')"
rm -f "$log"
