#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Debian package: it holds the program, its desktop entry, its AppStream data and its icon,
# and the program installed from it into a scratch root starts and shows its window.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
package=$(ls "$scratch"/out/*.deb)
info=$(dpkg-deb --info "$package")
grep -q 'Depends:.*libqt6widgets6' <<<"$info" || { echo "FAIL: no Qt dependency: $info" >&2; exit 1; }
dpkg-deb -x "$package" "$scratch/root"
for file in usr/bin/Project1 usr/share/applications/com.kelvora.Horoscope.desktop \
    usr/share/metainfo/com.kelvora.Horoscope.metainfo.xml \
    usr/share/icons/hicolor/128x128/apps/com.kelvora.Horoscope.png; do
    [ -s "$scratch/root/$file" ] || { echo "FAIL: $file not in the package" >&2; exit 1; }
done
source "$(dirname "$0")/xsession.sh"
trap 'xsession_stop; rm -rf "$scratch"' EXIT
"$scratch/root/usr/bin/Project1" &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE")
wmctrl -i -c "$window"
wait "$pid"
echo "package: $(basename "$package") installs and its program runs"
