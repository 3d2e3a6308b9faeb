#!/usr/bin/env bash
# Runs a command in a network namespace of its own whose loopback is up, so that the fixed port
# of the end-to-end tests (the stand-in service's, which the demo program and the Windows
# program of the tests are built for) is held by no other run on the machine: two clones'
# suites, or the shards of scripts/mutate, then run side by side. As root with
# `unshare --net`; otherwise in a user namespace of its own as well, where the system allows
# one. Where it allows neither, the command runs on the machine's own network, saying so.
# Usage: isolated.sh <command> [<argument>...]
set -euo pipefail
[ -z "${HOROSCOPE_ISOLATED:-}" ] || exec "$@"
# shellcheck disable=SC2016  # expanded by the inner shell
inner='PATH=$PATH:/usr/sbin:/sbin; ip link set lo up && exec "$@"'
for options in "--net" "--net --map-root-user"; do
    # shellcheck disable=SC2086  # the options are words
    if unshare $options true 2>/dev/null; then
        # shellcheck disable=SC2086
        exec env HOROSCOPE_ISOLATED=1 unshare $options sh -c "$inner" isolated "$@"
    fi
done
echo "isolated.sh: no network namespace to be had: on the machine's own network" >&2
exec "$@"
