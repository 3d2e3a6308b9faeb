#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real program against the stand-in service, driven from the keyboard under a window
# manager: a forecast read back through the clipboard, a sign chosen by typing its first letters
# into the open list and into the closed field, a radio button checked by a click on the right
# end of its box, the failure box dismissed with Enter,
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
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE")
xsession_activate "$window"
wait_for_keys

# Memo -> list: four times Down is "Лев"; -> the checked "Сегодня", Down checks "Завтра";
# -> the button, pressed with Space.
keys Tab Down Down Down Down Tab Down Tab space
expected=$("$service" --forecast leo/tomorrow)
wait_for_memo "$expected"

# Letters typed into the list select by the rule, the open list's as the closed field's: the
# first sign from the top that begins with them, a pause of half a second starting afresh.
# Button -> memo -> list; the list opened, "В", a pause, "В" again: "Весы" (Qt's own search went
# on to "Водолей"); Enter takes it; -> "Завтра" -> the button.
keys Tab Tab alt+Down
xdotool type --delay 60 "В"
sleep 0.7
xdotool type --delay 60 "В"
keys Return Tab Tab space
wait_for_memo "$("$service" --forecast libra/tomorrow)"
# The closed field: "В" and "о" at once select "Водолей".
keys Tab Tab
xdotool type --delay 60 "Во"
keys Tab Tab space
wait_for_memo "$("$service" --forecast aquarius/tomorrow)"
# Back to the checked "Завтра", Up checks "Сегодня"; -> the button.
keys shift+Tab Up Tab space
wait_for_memo "$("$service" --forecast aquarius/today)"
# A click on the right end of "Завтра"'s box, past its caption, checks it and focuses it;
# -> the button.
click_right_end_of_tomorrow "$window"
keys Tab space
expected=$("$service" --forecast aquarius/tomorrow)
wait_for_memo "$expected"

# A failing press.
serve --mode status-500
keys space
dismiss_box "$(wait_for_box 60)"
shown=$(memo_text)
[ "$shown" = "$expected" ] || fail "memo changed by the failure: '$shown'"

close_during_request
echo "press: forecast shown, failure box dismissed, closed in $close_ms ms with exit code 0"
