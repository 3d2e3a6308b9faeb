# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR
# shellcheck disable=SC2154  # silent_nameserver is set by the sourcing script
# Sourced: moves the script into a private mount and network namespace whose resolver
# configuration names, on its loopback, a name server that never answers, and starts that
# server. Before sourcing, the script sets silent_nameserver to the server's program;
# afterwards, silent_queries names the server's output (a line "query" for each query it took),
# silent_query_count counts them, and silent_stop, run at exit unless the script sets another
# trap that calls it, ends the server and removes its files.
source "$(dirname "${BASH_SOURCE[0]}")/private-namespace.sh"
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
silent_stop() {
    kill "$silent_pid" 2>/dev/null || true
    rm -rf "$silent_dir"
}
trap silent_stop EXIT
for _ in $(seq 100); do
    grep -q '^listening' "$silent_queries" && break
    sleep 0.1
done
grep -q '^listening' "$silent_queries" || { echo "the silent name server did not start" >&2; exit 1; }
silent_query_count() { grep -c '^query' "$silent_queries" || true; }
