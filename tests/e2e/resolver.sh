#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program with a name server that never answers, in a private mount and network
# namespace whose resolver configuration names that server on its loopback: a press shows the
# failure box once the lookup's time limit of 30 s has run out, and a close of the window while
# a lookup waits ends the program at once with exit code 0.
# Usage: resolver.sh <program> <silent-nameserver>
set -euo pipefail
program=$1
nameserver=$2
silent_nameserver=$nameserver
source "$(dirname "$0")/silent-resolver.sh"
source "$(dirname "$0")/xsession.sh"
trap 'xsession_stop; silent_stop' EXIT
source "$(dirname "$0")/drive.sh"

queried_beyond() { (($(silent_query_count) > $1)); }

"$program" &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE")
xsession_activate "$window"
wait_for_keys

started=$(date +%s)
keys Tab Tab Tab space
xsession_poll 10 queried_beyond 0 || fail "the program asked no name server"
box=$(wait_for_box 60)
waited=$(($(date +%s) - started))
((waited >= 29)) || fail "the failure box came after $waited s, before the lookup's time limit"
dismiss_box "$box"
echo "resolver: the failure box after $waited s of a silent name server"

asked=$(silent_query_count)
pressed_at=$(date +%s%N)
keys space
xsession_poll 10 queried_beyond "$asked" || fail "the second press asked no name server"
closed_at=$(date +%s%N)
wmctrl -i -c "$window"
status=0
xsession_wait "$pid" || status=$?
ended_at=$(date +%s%N)
close_ms=$(((ended_at - closed_at) / 1000000))
[ "$status" -eq 0 ] || fail "exit code $status"
# The lookup cannot end before its first attempt's 30 s after the press: a program that waited
# for it would end later.
(((ended_at - pressed_at) / 1000000 < 30000)) ||
    fail "the close during a lookup ended the program only after the lookup could have ended"
echo "resolver: closed during a lookup in $close_ms ms with exit code 0"
