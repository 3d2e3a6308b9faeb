# shellcheck shell=bash
# Sourced: runs the sourcing script again in a private mount and network namespace of its own,
# with its arguments, and brings that namespace's loopback up there. Exits 77, which CTest
# reports as skipped, where the machine gives no such namespace (it needs root).
if [ -z "${HOROSCOPE_IN_NAMESPACE:-}" ]; then
    if ! unshare --mount --net true 2>/dev/null; then
        echo "SKIP: this machine gives no private mount and network namespace"
        exit 77
    fi
    exec env HOROSCOPE_IN_NAMESPACE=1 unshare --mount --net bash "$0" "$@"
fi
ip link set lo up
