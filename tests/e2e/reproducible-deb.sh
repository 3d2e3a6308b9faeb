#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The Debian package and its debug symbols package, built from two clones of the checkout's
# commit in two folders, one under umask 022 and one under 077: the same bytes, and lintian
# finds no error and no warning in either package. Packages that differ are shown as they
# differ, and both builds are kept.
# Usage: reproducible-deb.sh <checkout>
set -euo pipefail
checkout=$(realpath "$1")
scratch=$(mktemp -d)
source "$(dirname "$0")/differences.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Clones the checkout into folder $1 and builds the packages there under umask $2, into $1/out.
package() {
    git clone -q "$checkout" "$1"
    (
        umask "$2"
        cd "$1"
        BUILD_DIR=build scripts/build -DHOROSCOPE_TESTS=OFF >"$1.log" 2>&1 ||
            { tail -n 40 "$1.log" >&2; exit 1; }
        cd build
        cpack -G DEB -B "$1/out" >/dev/null
    )
}

package "$scratch/one/horoscope" 022
package "$scratch/two/elsewhere/horoscope-again" 077
for first in "$scratch"/one/horoscope/out/*.deb "$scratch"/one/horoscope/out/*.ddeb; do
    name=$(basename "$first")
    second=$scratch/two/elsewhere/horoscope-again/out/$name
    [ -e "$second" ] || fail "$name made in one folder only"
    if ! cmp -s "$first" "$second"; then
        differences "$first" "$second"
        fail "$name differs; both builds are kept in $scratch"
    fi
    echo "reproducible: $name $(sha256sum "$first" | cut -d' ' -f1)"
    # What lintian finds at every level, less its own warning of a run as root, which CI's is.
    status=0
    found=$(lintian --fail-on error,warning --display-info --pedantic "$first" 2>&1) || status=$?
    grep -v '^running with root privileges' <<<"$found" || true
    ((status == 0)) || fail "lintian finds errors or warnings in $name"
done
rm -rf "$scratch"
