#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program against the stand-in service, driven from the keyboard under a window
# manager: a forecast read back through the clipboard, the failure box dismissed with Enter,
# and a close during a slow request ending the program at once with exit code 0.
set -euo pipefail
program=$1
service=$2
port=$3
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/drive.sh"

serve --mode normal
"$program" &
pid=$!
window=$(xsession_window 'Гороскоп@KELVORA')
xdotool windowactivate --sync "$window"
sleep 0.3

# Memo -> list: four times Down is "Лев"; -> the checked "Сегодня", Down checks "Завтра";
# -> the button, pressed with Space.
keys Tab Down Down Down Down Tab Down Tab space
sleep 1
expected=$("$service" --forecast leo/tomorrow)
shown=$(memo_text)
[ "$shown" = "$expected" ] || fail "memo shows '$shown', expected '$expected'"

# Back to the button (memo -> list -> checked radio button -> button) and a failing press.
serve --mode status-500
keys Tab Tab Tab space
box=
for _ in $(seq 100); do
    box=$(message_box "$window")
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box"
dismiss_box "$box"
shown=$(memo_text)
[ "$shown" = "$expected" ] || fail "memo changed by the failure: '$shown'"

# A request that would wait 20 s, and a close while it waits.
serve --mode normal --delay-ms 20000
keys Tab Tab Tab space
sleep 0.5
start=$(date +%s%N)
wmctrl -i -c "$window"
status=0
wait "$pid" || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$status" -eq 0 ] || fail "exit code $status"
((elapsed_ms < 3000)) || fail "the close took $elapsed_ms ms"
stop_service
echo "press: forecast shown, failure box dismissed, closed in $elapsed_ms ms with exit code 0"
