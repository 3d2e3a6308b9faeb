#!/usr/bin/env bash
# `cmake --install` puts the command, its manual page and copyright file, its desktop entry, its
# AppStream data and its icon in
# their places under the prefix.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/horoscope share/man/man1/horoscope.1.gz share/doc/horoscope/copyright share/applications/com.kelvora.Horoscope.desktop \
    share/metainfo/com.kelvora.Horoscope.metainfo.xml \
    share/icons/hicolor/128x128/apps/com.kelvora.Horoscope.png; do
    [ -s "$prefix/$file" ] || { echo "FAIL: $file not installed" >&2; exit 1; }
done
[ -x "$prefix/bin/horoscope" ] || { echo "FAIL: the program is not executable" >&2; exit 1; }
[ ! -e "$prefix/bin/Project1-demo" ] || { echo "FAIL: the demo build is installed" >&2; exit 1; }
echo "install: program, desktop entry, AppStream data and icon in place"
