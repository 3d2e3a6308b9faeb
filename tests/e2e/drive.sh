# shellcheck shell=bash disable=SC2154  # $service, $port, $window and $pid are the sourcing script's
# Sourced after xsession.sh: drives the real program and the stand-in service from outside.
# Needs $service (the stand-in's executable) and $port.

service_pid=
service_log=$(mktemp)
# Restarts the stand-in service with the given options; it notes each request it receives in
# $service_log.
serve() {
    stop_service
    "$service" --port "$port" "$@" >"$service_log" &
    service_pid=$!
    xsession_poll 10 service_listens || fail "the service did not start"
}

# The service says so once it listens; one that has ended never will, and its own message on
# stderr tells why.
service_listens() {
    kill -0 "$service_pid" 2>/dev/null || fail "the service ended before it listened on port $port"
    grep -q '^listening on' "$service_log"
}

stop_service() {
    [ -z "$service_pid" ] || { kill "$service_pid" 2>/dev/null; wait "$service_pid" || true; }
    service_pid=
}

# Waits until the service has received a request since it was started.
wait_for_request() {
    xsession_poll 30 grep -q '^request ' "$service_log" || fail "no request reached the service"
}

keys() {
    xdotool key --clearmodifiers --delay 60 "$@"
}

placeholder="(nothing copied yet)"
# Puts the placeholder on the clipboard, so that a copy by the program shows as a change.
clear_clipboard() {
    printf '%s' "$placeholder" | xclip -i -selection clipboard >/dev/null 2>&1
}

# Prints the clipboard once it holds something other than the placeholder, waiting up to $1
# seconds; fails quietly when it never does.
copied_text() {
    local text
    for _ in $(seq $(($1 * 10))); do
        text=$(xclip -o -selection clipboard 2>/dev/null) || true
        if [ "$text" != "$placeholder" ]; then
            printf '%s\n' "$text"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until the window takes keys: keys that come before it is ready are lost. A mark is
# typed into the memo, which has the focus at the start, until it is read back through the
# clipboard; then the memo is cleared again.
wait_for_keys() {
    for _ in $(seq 30); do
        clear_clipboard
        keys ctrl+a x ctrl+a ctrl+c
        if [ "$(copied_text 2)" = x ]; then
            keys Delete
            return 0
        fi
    done
    fail "the window never took keys"
}

# The memo's text, read through the clipboard; the focus must be on the button and is left on
# the memo.
memo_text() {
    clear_clipboard
    keys Tab ctrl+a ctrl+c
    copied_text 30 || fail "the memo's text never reached the clipboard"
}

# Puts $1 on the clipboard and pastes it into the emptied memo through the memo's context menu,
# by the key of its Russian item "В&ставить": an English menu ("&Paste") has no item on that key
# and pastes nothing. Then prints the memo's text. The focus must be on the memo and is left
# there. A menu that opened only after the key (a busy machine) lets the key type its letter
# into the memo: then the menu is tried again.
paste_through_russian_menu() {
    local shown
    for _ in 1 2 3 4 5; do
        printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
        keys ctrl+a Delete Menu
        sleep 1
        keys Cyrillic_es
        sleep 1
        # A menu still open takes the keys that follow; Escape closes it, the memo as it is.
        keys Escape
        clear_clipboard
        keys ctrl+a ctrl+c
        shown=$(copied_text 5) || shown=
        [ "$shown" = с ] || break
    done
    printf '%s\n' "$shown"
}

# Waits, up to $2 seconds (60 unless given), until the memo shows $1; the focus must be on the
# button and is left there.
wait_for_memo() {
    local deadline=$(($(date +%s) + ${2:-60})) shown
    while :; do
        # An empty memo copies nothing.
        clear_clipboard
        keys Tab ctrl+a ctrl+c
        shown=$(copied_text 5) || shown=
        keys Tab Tab Tab
        [ "$shown" = "$1" ] && return 0
        (($(date +%s) < deadline)) || fail "the memo shows '$shown', expected '$1'"
        sleep 0.5
    done
}

# Waits up to $1 seconds for the message box and prints its id.
wait_for_box() {
    local box
    for _ in $(seq $(($1 * 10))); do
        box=$(message_box "$window")
        if [ -n "$box" ]; then
            echo "$box"
            return 0
        fi
        sleep 0.1
    done
    fail "no message box within $1 s"
}

# The id of a visible window other than $1 titled as the application, if there is one.
message_box() {
    xdotool search --onlyvisible --name "^$HOROSCOPE_APPLICATION_TITLE\$" 2>/dev/null |
        grep -v "^$1\$" | head -n 1 || true
}

# Checks the title of message box $1 and dismisses it with Enter.
dismiss_box() {
    local title
    title=$(xprop -id "$1" _NET_WM_NAME | sed 's/.*= "//; s/"$//')
    [ "$title" = "$HOROSCOPE_APPLICATION_TITLE" ] || fail "box titled '$title'"
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    keys Return
    xsession_poll 5 box_closed || fail "box still open"
}

box_closed() {
    [ -z "$(message_box "$window")" ]
}

# Clicks the right end of the "Завтра" radio button's box in window $1, past its circle and
# caption, at 96 dots per inch: x 70 of its 73 pixels, y the middle of its 17. It sits at (8, 36)
# of "Гороскоп на:", at (12, 60) of "Данные", at (432, 8) of the window's client area.
click_right_end_of_tomorrow() {
    xdotool mousemove --window "$1" $((432 + 12 + 8 + 70)) $((8 + 60 + 36 + 8)) click 1
}

# A press on the button (the focus must be on the memo) whose answer the service holds back for
# a minute, and a close of the window once the service has the request: the program $pid must
# end with exit code 0 before the answer could have come, so without waiting for it. Sets
# close_ms.
close_during_request() {
    local delay_ms=60000 requested_at ended_at status=0
    serve --mode normal --delay-ms "$delay_ms"
    keys Tab Tab Tab space
    wait_for_request
    # The service had the request by now: its answer comes $delay_ms later, or after.
    requested_at=$(date +%s%N)
    wmctrl -i -c "$window"
    xsession_wait "$pid" $((delay_ms / 1000)) || status=$?
    ended_at=$(date +%s%N)
    close_ms=$(((ended_at - requested_at) / 1000000))
    [ "$status" -eq 0 ] || fail "exit code $status"
    ((close_ms < delay_ms)) ||
        fail "the program ended only after the answer could have come, $close_ms ms after the close"
    stop_service
}
