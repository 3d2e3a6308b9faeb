#!/usr/bin/env bash
# shellcheck disable=SC2154,SC2034  # silent_nameserver is set, and silent_pid read, by the caller
# Sourced: moves the script into a private mount and network namespace (running it again there)
# whose resolver configuration names, on its loopback, a name server that never answers, and
# starts that server. Before sourcing, the script sets silent_nameserver to the server's program;
# afterwards, silent_queries names the server's output (a line "query" for each query it took)
# and silent_query_count counts them; silent_pid is the server's process, for the script to end. Exits 77 where the machine gives no such namespace.
if [ -z "${HOROSCOPE_IN_NAMESPACE:-}" ]; then
    if ! unshare --mount --net true 2>/dev/null; then
        echo "SKIP: this machine gives no private mount and network namespace"
        exit 77
    fi
    exec env HOROSCOPE_IN_NAMESPACE=1 unshare --mount --net bash "$0" "$@"
fi
ip link set lo up
silent_dir=$(mktemp -d)
# Inside the namespace only: host names go to the silent server, and to nothing else.
silent_address=127.0.0.77
printf 'nameserver %s\noptions timeout:30 attempts:5\n' "$silent_address" >"$silent_dir/resolv.conf"
printf '127.0.0.1 localhost\n' >"$silent_dir/hosts"
printf 'hosts: files dns\n' >"$silent_dir/nsswitch.conf"
for file in resolv.conf hosts nsswitch.conf; do
    mount --bind "$silent_dir/$file" "/etc/$file"
done
silent_queries=$silent_dir/queries
"$silent_nameserver" "$silent_address" >"$silent_queries" &
silent_pid=$!
for _ in $(seq 100); do
    grep -q '^listening' "$silent_queries" && break
    sleep 0.1
done
grep -q '^listening' "$silent_queries" || { echo "the silent name server did not start" >&2; exit 1; }
silent_query_count() { grep -c '^query' "$silent_queries" || true; }
