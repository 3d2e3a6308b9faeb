#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Debian package as a user gets it: installed into this machine with apt-get, `horoscope`
# started from the shell shows its window, whose text box's context menu is Russian (Qt's
# translation from the system's folder); removed with apt-get, it leaves none of its files in
# /usr. It changes the machine's packages, so it runs as root only; elsewhere it is skipped.
# Usage: apt.sh <build folder>
set -euo pipefail
build=$1
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
    echo "SKIP: installing a package into the machine needs root and apt-get"
    exit 77
fi
# One run at a time on a machine: another clone's run of this test installs and removes the same
# package. The lock is the machine's, as the packages are; the other run holds it for seconds.
exec 9>/run/lock/horoscope-e2e-apt
flock -w 240 9 || { echo "FAIL: another run of this test has held the machine's packages for 4 minutes" >&2; exit 1; }
if dpkg-query -W -f='${Status}' horoscope 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP: a horoscope package is installed already; this test does not replace it"
    exit 77
fi
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/drive.sh"
scratch=$xsession_dir/package
(cd "$build" && cpack -G DEB -B "$scratch" >/dev/null)
package=$(ls "$scratch"/horoscope_*.deb)
files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
# apt-get waits for a package run of anything else on the machine, a minute at most.
apt=(apt-get -o DPkg::Lock::Timeout=60)
remove() { DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove -y -q horoscope >/dev/null 2>&1 || true; }
trap 'remove; xsession_stop' EXIT

DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends "$package" \
    >"$scratch/install.log" 2>&1 || fail "apt-get install failed: $(tail -n 5 "$scratch/install.log")"
[ "$(command -v horoscope)" = /usr/bin/horoscope ] || fail "no horoscope command on the PATH"

bash -c horoscope &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE")
xsession_activate "$window"
wait_for_keys
mark="вставлено из меню"
shown=$(paste_through_russian_menu "$mark")
[ "$shown" = "$mark" ] || fail "the memo's menu pasted '$shown': it is not Russian"
wmctrl -i -c "$window"
xsession_wait "$pid" || fail "horoscope ended with exit code $?"

DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove -y -q horoscope >"$scratch/remove.log" 2>&1 ||
    fail "apt-get remove failed: $(tail -n 5 "$scratch/remove.log")"
left=$(while read -r file; do [ ! -e "$file" ] || echo "$file"; done <<<"$files")
[ -z "$left" ] || fail "left in /usr after the removal: $left"
echo "apt: installed, horoscope started from the shell with a Russian menu, removed without a trace"
