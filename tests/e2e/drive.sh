# shellcheck shell=bash disable=SC2154  # $service, $port and $window are the sourcing script's
# Sourced after xsession.sh: drives the real program and the stand-in service from outside.
# Needs $service (the stand-in's executable) and $port.

fail() {
    echo "FAIL: $*" >&2
    stop_service
    exit 1
}

service_pid=
# Restarts the stand-in service with the given options.
serve() {
    stop_service
    "$service" --port "$port" "$@" >/dev/null &
    service_pid=$!
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the service did not start"
}

stop_service() {
    [ -z "$service_pid" ] || { kill "$service_pid"; wait "$service_pid" || true; }
    service_pid=
}

keys() {
    xdotool key --clearmodifiers --delay 60 "$@"
}

# The memo's text, read through the clipboard; the focus must be on the button and is left on
# the memo.
memo_text() {
    keys Tab ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard
}

# The id of a visible window other than $1 whose title holds "Kelvora", if there is one.
message_box() {
    xdotool search --onlyvisible --name 'Kelvora' 2>/dev/null | grep -v "^$1\$" | head -n 1 || true
}

# Checks the title of message box $1 and dismisses it with Enter.
dismiss_box() {
    local title
    title=$(xprop -id "$1" _NET_WM_NAME | sed 's/.*= "//; s/"$//')
    [ "$title" = 'Гороскоп@Kelvora' ] || fail "box titled '$title'"
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    keys Return
    for _ in $(seq 50); do
        [ -z "$(message_box "$window")" ] && return 0
        sleep 0.1
    done
    fail "box still open"
}
