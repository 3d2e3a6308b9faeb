# shellcheck shell=bash
# Sourced by every script that tells what it is doing: stage TEXT prints the time of day, the
# seconds since the outermost such script started, and TEXT, on stderr (a script's stdout may
# be its answer).
HOROSCOPE_STAGE_STARTED=${HOROSCOPE_STAGE_STARTED:-$(date +%s)}
export HOROSCOPE_STAGE_STARTED
stage() {
    printf '== %s (%d s in): %s\n' "$(date +%T)" $(($(date +%s) - HOROSCOPE_STAGE_STARTED)) "$*" >&2
}
