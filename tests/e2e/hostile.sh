#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program against a sample of hostile or broken services. Each scenario is a press
# that ends as the program's rules say (the forecast, one space, or the failure box), within
# the program's own limits, with the window answering clipboard requests throughout and the
# memo and the picture unchanged by a failure; then a normal press that works. A header block of
# millions of tiny fields costs the program little memory.
set -euo pipefail
program=$1
service=$2
port=$3
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/drive.sh"

# The combo box's signs, in its order.
mapfile -t signs < <("$service" --signs)
((${#signs[@]} == 12)) || fail "the service names ${#signs[@]} signs"
days=(today tomorrow)
sign=0
day=0
memo_region=417x285+4+8
picture_region=101x105+440+132
slowest_answer_ms=0

region_hash() {
    import -window "$window" -crop "$1" +repage rgb:- | md5sum | cut -d' ' -f1
}

# The hash of a region once it has stopped changing: the same on two looks in a row.
settled_hash() {
    local last now
    last=$(region_hash "$1")
    for _ in $(seq 50); do
        sleep 0.1
        now=$(region_hash "$1")
        [ "$now" = "$last" ] && break
        last=$now
    done
    echo "$now"
}

# Waits up to 10 s until a region shows what its hash $2 says.
region_shows() {
    xsession_poll 10 region_is "$1" "$2"
}

region_is() {
    [ "$(region_hash "$1")" = "$2" ]
}

# Asks the program for the clipboard it owns: its event loop must answer while the press goes
# on. The loop runs the window's events at least every 250 ms of a wait; a window frozen for the
# whole wait would answer only once the press has ended, 60 s on in the scenario of a server that
# never answers. The bound of 20 s tells the two apart however loaded the machine is: it is no
# measure of speed, which the slowest answer, printed at the end, is.
probe() {
    local started elapsed
    started=$(date +%s%N)
    timeout 20 xclip -o -selection clipboard >/dev/null || fail "$1: the window did not answer"
    elapsed=$((($(date +%s%N) - started) / 1000000))
    ((elapsed <= slowest_answer_ms)) || slowest_answer_ms=$elapsed
}

# A press from the memo: copies the memo's text, so that the program owns the clipboard, walks
# to the button with the keys given and presses Space. Then probes the window until a message
# box shows (dismissed at once) or the memo changes, and sets outcome to "box" or "text".
press() {
    local name=$1 limit_s=$2 deadline box
    shift 2
    keys ctrl+a ctrl+c ctrl+End "$@"
    memo_before=$(settled_hash "$memo_region")
    picture_before=$(settled_hash "$picture_region")
    keys space
    deadline=$(($(date +%s) + limit_s))
    while (($(date +%s) < deadline)); do
        probe "$name"
        box=$(message_box "$window")
        if [ -n "$box" ]; then
            dismiss_box "$box"
            outcome=box
            return 0
        fi
        if [ "$(region_hash "$memo_region")" != "$memo_before" ]; then
            sleep 0.5
            [ -z "$(message_box "$window")" ] || continue
            outcome=text
            return 0
        fi
        sleep 0.2
    done
    fail "$name: no outcome within $limit_s s"
}

expect_text() {
    [ "$outcome" = text ] || fail "$1: the failure box instead of the text"
    local shown
    shown=$(memo_text)
    [ "$shown" = "$2" ] || fail "$1: the memo shows '$shown', expected '$2'"
    memo="$shown"
}

picture_is() {
    if [ "$2" = changed ]; then
        [ "$(settled_hash "$picture_region")" != "$picture_before" ] ||
            fail "$1: the picture did not change"
    else
        region_shows "$picture_region" "$picture_before" || fail "$1: the picture changed"
    fi
}

# One scenario: the service in the given mode ("gone": not running), a press on the next sign
# with the given outcome ("forecast", "space" or "box") within limit_s seconds, then a normal
# press on the other day.
scenario() {
    local name=$1 mode=$2 expected=$3 limit_s=$4 started
    if [ "$mode" = gone ]; then stop_service; else serve --mode "$mode"; fi
    # The next sign down the list, or up it from the last.
    local step=Down
    if ((sign + 1 < ${#signs[@]})); then sign=$((sign + 1)); else sign=$((sign - 1)) step=Up; fi
    started=$(date +%s)
    press "$name" "$limit_s" Tab "$step" Tab Tab
    case $expected in
    box)
        [ "$outcome" = box ] || fail "$name: no failure box"
        region_shows "$memo_region" "$memo_before" || fail "$name: the memo was redrawn"
        picture_is "$name" unchanged
        [ "$(memo_text)" = "$memo" ] || fail "$name: the memo's text changed"
        ;;
    space)
        expect_text "$name" " "
        picture_is "$name" changed
        ;;
    forecast)
        expect_text "$name" "$("$service" --forecast "${signs[$sign]}/${days[$day]}")"
        picture_is "$name" changed
        ;;
    esac
    echo "$name: $outcome after $(($(date +%s) - started)) s"

    serve --mode normal
    day=$((1 - day))
    press "normal press after $name" 20 Tab Tab Down Tab
    expect_text "normal press after $name" "$("$service" --forecast "${signs[$sign]}/${days[$day]}")"
    if [ "$expected" = box ]; then
        picture_is "normal press after $name" changed
    else
        picture_is "normal press after $name" unchanged
    fi
}

# The program's memory in KiB as its status names it: VmRSS resident now, VmHWM the peak.
memory_kib() {
    awk -v field="$1:" '$1 == field { print $2 }' "/proc/$pid/status"
}

# A scenario whose peak memory, from the press on, grows by at most $5 MiB over what was
# resident before it.
bounded_scenario() {
    local bound_mib=$5 resident growth
    # Sets the peak back to what is resident now.
    echo 5 >"/proc/$pid/clear_refs"
    resident=$(memory_kib VmRSS)
    scenario "$1" "$2" "$3" "$4"
    growth=$(($(memory_kib VmHWM) - resident))
    ((growth <= bound_mib * 1024)) ||
        fail "$1: the peak memory grew by $((growth / 1024)) MiB, more than $bound_mib MiB"
    echo "$1: the peak memory grew by $((growth / 1024)) MiB"
}

serve --mode normal
"$program" &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE")
xsession_activate "$window"
wait_for_keys

# A first press on "Овен" for today, so that the memo has text to copy.
keys Tab Tab Tab space
memo=$("$service" --forecast aries/today)
wait_for_memo "$memo"
keys Tab

scenario reset reset box 30
scenario "reset inside the page" reset-in-body box 30
scenario "page cut short by an orderly close" cut-short forecast 30
scenario "header line too long" long-line box 30
bounded_scenario "16 MiB of empty header fields" tiny-fields box 30 32
scenario "status 404" status-404 box 30
scenario "a byte every 20 ms" trickle forecast 60
scenario "50 MB page" large forecast 60
scenario "redirect" redirect forecast 30
scenario "204 without a page" empty space 30
scenario "server gone" gone box 30
scenario "accepts and never answers" silence box 90

wmctrl -i -c "$window"
status=0
xsession_wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
stop_service
echo "hostile: every scenario as expected; the slowest clipboard answer took $slowest_answer_ms ms"
