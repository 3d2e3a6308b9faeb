#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Qt for Windows and NSIS's stubs built twice by scripts/windows-qt and scripts/nsis-stubs, each
# time in a new cache folder, the second under another umask, time zone, locale and HOME and
# started after the first has ended: the DLLs that the release ships are the same bytes, and the
# release built against each build gives the same program, installer, zip and SHA256SUMS. Takes
# two builds of Qt, about 12 minutes each on two processors; run it after any change to
# scripts/windows-qt, scripts/nsis-stubs or the toolchain files, and before a release.
# Everything is made in the scratch folder, which is kept: what differs is shown as it differs.
# Usage: reproducible-qt.sh <scratch folder> [<FORECAST_HOST of the release>]
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=$(realpath -m "$1")
host=${2:-localhost:8080}
source tests/e2e/differences.sh
source scripts/stage.sh
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ ! -e "$scratch" ] || fail "$scratch exists: give a new folder"
mkdir -p "$scratch/one" "$scratch/two/home"

# Builds Qt, the stubs and the release into folder $1; the release's build folder names the Qt it
# was built against (qt-prefix).
build() {
    HOROSCOPE_CACHE=$1/cache WINDOWS_BUILD_DIR=$1/release scripts/build-windows \
        -DFORECAST_HOST="$host" >"$1/release.log" 2>&1 ||
        { tail -n 40 "$1/release.log" >&2; exit 1; }
}

stage "the first build"
(umask 022 && build "$scratch/one")
stage "the second build, elsewhere, later, under umask 077, in another zone and language"
(umask 077 && HOME=$scratch/two/home TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    build "$scratch/two")

one=$(cat "$scratch/one/release/qt-prefix")
two=$(cat "$scratch/two/release/qt-prefix")
failed=0
while read -r file; do
    if cmp -s "$one/$file" "$two/$file"; then
        echo "reproducible: $file $(sha256sum "$one/$file" | cut -d' ' -f1)"
    else
        differences "$one/$file" "$two/$file"
        echo "FAIL: $file differs between $one and $two" >&2
        failed=1
    fi
done < <(cd "$one" && find bin plugins -name '*.dll' | LC_ALL=C sort)
((failed == 0)) || exit 1
bash tests/e2e/reproducible.sh "$scratch/one/release" "$scratch/two/release"
cat "$scratch/one/release/SHA256SUMS"
