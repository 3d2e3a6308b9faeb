#!/usr/bin/env bash
# Two Windows builds of the same commit in two folders: the program, the installer and the
# portable zip are the same bytes, and each build's SHA256SUMS says so.
# Usage: reproducible.sh <build folder> <other build folder>
set -euo pipefail
first=$1
second=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

digest() { sha256sum "$1" | cut -d' ' -f1; }

# shellcheck source=cmake/settings.sh.in
source "$first/settings.sh"
for file in deploy/Horoscope/Project1.exe "Horoscope-$HOROSCOPE_VERSION-setup.exe" \
    "Horoscope-$HOROSCOPE_VERSION-portable.zip"; do
    [ "$(digest "$first/$file")" = "$(digest "$second/$file")" ] || fail "$file differs"
    echo "reproducible: $file $(digest "$first/$file")"
done
cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS" || fail "the two SHA256SUMS differ"
(cd "$first" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match its files"
