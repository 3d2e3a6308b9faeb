# shellcheck shell=bash
# Sourced: starts a private X server with a window manager and exports DISPLAY for it. They,
# and whatever else the sourcing shell started in the background, are stopped when it exits.

# Runs a command every tenth of a second until it succeeds, for up to $1 seconds; fails when it
# never does.
xsession_poll() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

xsession_dir=$(mktemp -d)
# Stops every program the sourcing script started in the background (the X server, the window
# manager, the program under test, the stand-in service), so that a failed check leaves nothing
# running that would hold the test's output open.
xsession_stop() {
    pkill -TERM -P $$ 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$xsession_dir"
}
trap xsession_stop EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

xsession_has_display() {
    [ -s "$xsession_dir/display" ]
}

xsession_answers() {
    xprop -root >/dev/null 2>&1
}

xsession_start_wm() {
    openbox >>"$xsession_dir/openbox.log" 2>&1 &
    xsession_wm=$!
}

# The window manager is ready once it says it can activate a window. Now and then openbox
# cannot open a display that has just started and gives up ("Failed to open the display"); it
# is then started again.
xsession_wm_ready() {
    if ! kill -0 "$xsession_wm" 2>/dev/null; then
        xsession_start_wm
        return 1
    fi
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW'
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xsession_dir/display" >/dev/null 2>&1 &
xsession_poll 30 xsession_has_display || fail "the X server did not start"
DISPLAY=":$(cat "$xsession_dir/display")"
export DISPLAY
xsession_poll 30 xsession_answers || fail "the X server on $DISPLAY does not answer"
xsession_start_wm
xsession_poll 30 xsession_wm_ready ||
    fail "the window manager did not start: $(tail -n 3 "$xsession_dir/openbox.log")"

# Waits up to $2 seconds (60 unless given) for the background process $1 to end and returns its
# exit code; fails, saying so, when it has not ended by then.
xsession_wait() {
    local bound=${2:-60}
    xsession_poll "$bound" xsession_ended "$1" || fail "process $1 did not end within $bound s"
    wait "$1"
}

# True once process $1 has ended, whether or not it has been waited for yet.
xsession_ended() {
    [ ! -e "/proc/$1" ] || [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" = Z ]
}

# Gives window $1 the focus, retrying while a busy window manager has not yet framed it.
xsession_activate() {
    xsession_poll 3 timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null ||
        fail "window $1 could not be activated"
}

# Prints the id of the first visible window whose title is exactly $1, waiting up to $2
# seconds (60 unless given: a program under AddressSanitizer on a loaded machine starts slowly).
xsession_window() {
    for _ in $(seq $((${2:-60} * 10))); do
        local id
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window titled $1" >&2
    return 1
}

# Waits up to ten seconds, for a busy machine, until the frame of window $1 is centred on the
# screen within $2 pixels (1 unless given), as it is once the window manager has framed and
# activated it. Sets width and height (the client area's), actual_left and actual_top (the
# frame's), expected_left and expected_top.
xsession_centred() {
    xsession_poll 10 xsession_frame_centred "$1" "${2:-1}"
}

xsession_frame_centred() {
    local info left top frame_left frame_right frame_top frame_bottom
    info=$(xwininfo -id "$1")
    width=$(awk '/^  Width:/ {print $2}' <<<"$info")
    height=$(awk '/^  Height:/ {print $2}' <<<"$info")
    left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    read -r frame_left frame_right frame_top frame_bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')
    [ -n "$frame_bottom" ] || return 1
    expected_left=$(((1280 - width - frame_left - frame_right) / 2))
    expected_top=$(((1024 - height - frame_top - frame_bottom) / 2))
    actual_left=$((left - frame_left))
    actual_top=$((top - frame_top))
    ((actual_left - expected_left <= $2 && expected_left - actual_left <= $2 &&
        actual_top - expected_top <= $2 && expected_top - actual_top <= $2))
}
