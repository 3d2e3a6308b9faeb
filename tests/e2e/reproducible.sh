#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Two Windows builds of the same commit in two folders: the program, the installer and the
# portable zip are the same bytes, and each build's SHA256SUMS says so. A file that differs is
# shown as it differs, and both builds are left where they are.
# Usage: reproducible.sh <build folder> <other build folder>
set -euo pipefail
first=$1
second=$2
source "$(dirname "$0")/differences.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

digest() { sha256sum "$1" | cut -d' ' -f1; }

# shellcheck source=cmake/settings.sh.in
source "$first/settings.sh"
for file in deploy/Horoscope/Project1.exe "Horoscope-$HOROSCOPE_VERSION-setup.exe" \
    "Horoscope-$HOROSCOPE_VERSION-portable.zip"; do
    if [ "$(digest "$first/$file")" != "$(digest "$second/$file")" ]; then
        differences "$first/$file" "$second/$file"
        fail "$file differs between $first and $second"
    fi
    echo "reproducible: $file $(digest "$first/$file")"
done
cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS" || fail "the two SHA256SUMS differ"
(cd "$first" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match its files"
