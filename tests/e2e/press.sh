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
wait_for_keys

# Memo -> list: four times Down is "Лев"; -> the checked "Сегодня", Down checks "Завтра";
# -> the button, pressed with Space.
keys Tab Down Down Down Down Tab Down Tab space
expected=$("$service" --forecast leo/tomorrow)
wait_for_memo "$expected"

# A failing press.
serve --mode status-500
keys space
dismiss_box "$(wait_for_box 10)"
shown=$(memo_text)
[ "$shown" = "$expected" ] || fail "memo changed by the failure: '$shown'"

# A request that would wait 20 s, and a close once the service has it.
serve --mode normal --delay-ms 20000
keys Tab Tab Tab space
wait_for_request
start=$(date +%s%N)
wmctrl -i -c "$window"
status=0
wait "$pid" || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$status" -eq 0 ] || fail "exit code $status"
# Far below the 20 s the request would wait, with room for a busy machine.
((elapsed_ms < 10000)) || fail "the close took $elapsed_ms ms"
stop_service
echo "press: forecast shown, failure box dismissed, closed in $elapsed_ms ms with exit code 0"
