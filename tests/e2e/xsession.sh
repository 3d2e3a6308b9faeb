# shellcheck shell=bash
# Sourced: starts a private X server with a window manager and exports DISPLAY for it. Both
# are stopped when the sourcing shell exits.
xsession_dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xsession_dir/display" >/dev/null 2>&1 &
xsession_xvfb=$!
for _ in $(seq 100); do
    [ -s "$xsession_dir/display" ] && break
    sleep 0.1
done
DISPLAY=":$(cat "$xsession_dir/display")"
export DISPLAY
openbox >/dev/null 2>&1 &
xsession_wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xsession_stop() {
    kill "$xsession_wm" "$xsession_xvfb" 2>/dev/null || true
    wait "$xsession_wm" "$xsession_xvfb" 2>/dev/null || true
    rm -rf "$xsession_dir"
}
trap xsession_stop EXIT

# Prints the id of the first visible window whose title is exactly $1, waiting up to $2
# seconds (20 unless given).
xsession_window() {
    for _ in $(seq $((${2:-20} * 10))); do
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
