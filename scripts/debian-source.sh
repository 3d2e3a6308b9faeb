# shellcheck shell=bash
# Sourced by the scripts that build a part of the Windows release from Debian's source packages
# (scripts/windows-qt, scripts/nsis-stubs): the cache their results are kept in, outside the
# clone (HOROSCOPE_CACHE, by default ~/.cache/horoscope), and the fetch of a source package.
# shellcheck disable=SC2034  # read by the scripts that source this file
horoscope_cache=${HOROSCOPE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/horoscope}

# Downloads source package $2 (name=version) into folder $1, from the system's own Debian
# archive, asked for sources for this one call only.
fetch_debian_source() {
    local work=$1 options
    mkdir -p "$work/lists/partial"
    sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources |
        sed 's/^Types: deb$/Types: deb-src/' >"$work/sources.sources"
    options=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$work"
        -o Dir::State::Lists="$work/lists" -o APT::Sandbox::User=root -q)
    apt-get "${options[@]}" update >&2
    (cd "$work" && apt-get "${options[@]}" source --download-only "$2" >&2)
}
