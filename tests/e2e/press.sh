#!/usr/bin/env bash
# The real program against the stand-in service, driven from the keyboard under a window
# manager: a forecast read back through the clipboard, the failure box dismissed with Enter,
# and a close during a slow request ending the program at once with exit code 0.
set -euo pipefail
program=$1
service=$2
port=$3
source "$(dirname "$0")/xsession.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

service_pid=
serve() {
    [ -z "$service_pid" ] || { kill "$service_pid"; wait "$service_pid" || true; }
    "$service" --port "$port" "$@" >/dev/null &
    service_pid=$!
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the service did not start"
}

keys() {
    xdotool key --clearmodifiers --delay 60 "$@"
}

memo_text() {
    # From the button, Tab leads to the memo.
    keys Tab ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard
}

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
    box=$(xdotool search --onlyvisible --name 'Kelvora' 2>/dev/null | grep -v "^$window\$" | head -n 1) || true
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box"
title=$(xprop -id "$box" _NET_WM_NAME | sed 's/.*= "//; s/"$//')
[ "$title" = 'Гороскоп@Kelvora' ] || fail "box titled '$title'"
xdotool windowactivate --sync "$box" 2>/dev/null || true
keys Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name 'Kelvora' 2>/dev/null | grep -qv "^$window\$" || break
    sleep 0.1
done
xdotool search --onlyvisible --name 'Kelvora' 2>/dev/null | grep -qv "^$window\$" && fail "box still open"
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
kill "$service_pid"
echo "press: forecast shown, failure box dismissed, closed in $elapsed_ms ms with exit code 0"
