# shellcheck shell=bash
# Sourced by the reproducibility checks: differences FIRST SECOND prints what differs between two
# builds of one file or folder: diffoscope's text report where diffoscope is installed,
# otherwise the members that differ and their digests (differences.py).
differences() {
    if command -v diffoscope >/dev/null; then
        diffoscope --text - --max-text-report-size 1048576 "$1" "$2" || true
    else
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/differences.py" "$1" "$2"
    fi
}
