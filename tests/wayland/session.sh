#!/usr/bin/env bash
# Runs a command as a client of its own Wayland compositor: weston on its headless backend, with
# a private runtime folder and socket, stopped when the command ends. The command's exit code is
# the script's.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-horoscope QT_QPA_PLATFORM=wayland
# The headless compositor has no seat, and Qt 6.4's Wayland text input then reads an input device
# that is not there as soon as a text box draws its caret; Qt's own compose input method needs none.
export QT_IM_MODULE=compose
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 \
    --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
weston=$!
stop() {
    kill "$weston" 2>/dev/null || true
    wait "$weston" 2>/dev/null || true
    rm -rf "$runtime"
}
trap stop EXIT
for _ in $(seq 300); do
    [ -S "$runtime/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
    sleep 0.1
done
[ -S "$runtime/$WAYLAND_DISPLAY" ] || { echo "weston did not start" >&2; exit 1; }
"$@"
