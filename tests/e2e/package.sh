#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Debian package: lintian finds no error and no warning in it; it holds the command
# `horoscope`, stripped and hardened (a position-independent executable with full RELRO and a
# stack protector), with its manual page, copyright file, changelog, desktop entry,
# AppStream data and icon, its debug symbols in a package of their own, and depends on Qt and
# on Qt's translations; the program installed from it into a scratch root starts and shows
# its window.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
package=$(ls "$scratch"/out/*.deb)
ls "$scratch"/out/horoscope-dbgsym_*.ddeb >/dev/null 2>&1 || { echo "FAIL: no debug symbols package" >&2; exit 1; }
# What lintian finds at every level, less its own warning of a run as root, which CI's is.
status=0
found=$(lintian --fail-on error,warning --display-info --pedantic "$package" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$found" || true
((status == 0)) || { echo "FAIL: lintian finds errors or warnings in $(basename "$package")" >&2; exit 1; }
! grep -E 'hardening-no-(pie|relro|bindnow|stackprotector)' <<<"$found" ||
    { echo "FAIL: lintian finds the program's hardening short" >&2; exit 1; }
info=$(dpkg-deb --info "$package")
for dependency in libqt6widgets6 qt6-translations-l10n; do
    grep -q "Depends:.*$dependency" <<<"$info" ||
        { echo "FAIL: no dependency on $dependency: $info" >&2; exit 1; }
done
dpkg-deb -x "$package" "$scratch/root"
for file in usr/bin/horoscope usr/share/man/man1/horoscope.1.gz usr/share/doc/horoscope/copyright \
    usr/share/doc/horoscope/changelog.gz usr/share/applications/com.kelvora.Horoscope.desktop \
    usr/share/metainfo/com.kelvora.Horoscope.metainfo.xml \
    usr/share/icons/hicolor/128x128/apps/com.kelvora.Horoscope.png; do
    [ -s "$scratch/root/$file" ] || { echo "FAIL: $file not in the package" >&2; exit 1; }
done
program=$scratch/root/usr/bin/horoscope
file "$program" | grep -q ', stripped' || { echo "FAIL: the program is not stripped" >&2; exit 1; }
# Read whole first: grep -q stops reading early, which pipefail would count as readelf's failure.
headers=$(readelf --wide --file-header --program-headers --dynamic --dyn-syms "$program")
grep -q 'Type: *DYN' <<<"$headers" ||
    { echo "FAIL: the program is not position-independent" >&2; exit 1; }
if ! grep -q GNU_RELRO <<<"$headers" || ! grep -q 'FLAGS.*BIND_NOW' <<<"$headers"; then
    echo "FAIL: the program's relocations are not read-only and bound at start" >&2
    exit 1
fi
grep -q __stack_chk_fail <<<"$headers" ||
    { echo "FAIL: the program has no stack protector" >&2; exit 1; }
zcat "$scratch/root/usr/share/doc/horoscope/changelog.gz" | head -n 1 |
    grep -qF "horoscope ($HOROSCOPE_VERSION) " ||
    { echo "FAIL: the changelog does not start with version $HOROSCOPE_VERSION" >&2; exit 1; }
source "$(dirname "$0")/xsession.sh"
trap 'xsession_stop; rm -rf "$scratch"' EXIT
"$program" &
pid=$!
window=$(xsession_window "$HOROSCOPE_WINDOW_TITLE")
wmctrl -i -c "$window"
xsession_wait "$pid"
echo "package: $(basename "$package") passes lintian, installs and its program runs"
