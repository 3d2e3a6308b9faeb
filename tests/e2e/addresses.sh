#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The program's HTTP client against names of several addresses, in a private mount and network
# namespace whose loopback is its whole network: a name whose first address (::1) refuses and
# whose second (127.0.0.1) answers, one whose first address drops every SYN (nftables) and whose
# second answers, and one with ::1 alone. Each fetch brings the page, and the log names every
# address tried and why it was left. A name whose only address has no route fails, and the log
# says the address was unreachable.
# Usage: addresses.sh <page_fetch> <forecast-service>
set -euo pipefail
fetcher=$1
service=$2
source "$(dirname "$0")/private-namespace.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

dir=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$dir"' EXIT

# Inside the namespace only: the three names, from the hosts file alone.
cat >"$dir/hosts" <<'HOSTS'
::1 refuses-first.test drops-first.test only-six.test
127.0.0.1 refuses-first.test drops-first.test
2001:db8::1 no-route.test
HOSTS
printf 'hosts: files\n' >"$dir/nsswitch.conf"
for file in hosts nsswitch.conf; do
    mount --bind "$dir/$file" "/etc/$file"
done

# refuses-first: nothing on [::1]:8080. drops-first: [::1]:8082 drops every SYN.
# only-six: the stand-in on [::1]:8081 alone. no-route: an address the namespace has no route
# to.
nft add table ip6 horoscope
nft add chain ip6 horoscope input '{ type filter hook input priority 0; }'
nft add rule ip6 horoscope input tcp dport 8082 drop
start_service() {
    "$service" --address "$1" --port "$2" >"$dir/service-$2" &
    for _ in $(seq 100); do
        grep -q '^listening' "$dir/service-$2" && return
        sleep 0.1
    done
    fail "the stand-in did not listen on $1 port $2"
}
start_service 127.0.0.1 8080
start_service ::1 8081
start_service 127.0.0.1 8082

# Fetches URL $1 with the client's log turned on: the page's size in $dir/out, the log in
# $dir/log; fails as the fetch does.
logged_fetch() {
    QT_LOGGING_RULES=horoscope.http.info=true timeout 60 "$fetcher" "$1" >"$dir/out" 2>"$dir/log"
}

# Fetches the page of a name and checks that the log holds each line given, in that order.
fetch() {
    local url=http://$1/prediction/aries/today
    shift
    local log=$dir/log
    logged_fetch "$url" || fail "$url: $(cat "$dir/out" "$log")"
    local size
    size=$(cut -d' ' -f1 "$dir/out")
    ((size > 0)) || fail "$url: an empty page"
    local at=0 line found
    for line in "$@"; do
        found=$(tail -n +"$((at + 1))" "$log" | grep -n -F -m1 -- "$line" | cut -d: -f1) ||
            fail "$url: no \"$line\" in the log after line $at: $(cat "$log")"
        at=$((at + found))
    done
    echo "addresses: $url, a page of $size bytes: ${*: -1}"
}

fetch refuses-first.test:8080 "connecting to [::1]:8080" "[::1]:8080 left: refused" \
    "connecting to 127.0.0.1:8080" "connected to 127.0.0.1:8080"
fetch drops-first.test:8082 "connecting to [::1]:8082" "connecting to 127.0.0.1:8082" \
    "connected to 127.0.0.1:8082" "[::1]:8082 left: another address answered first"
fetch only-six.test:8081 "connecting to [::1]:8081" "connected to [::1]:8081"
url=http://no-route.test:8080/prediction/aries/today
logged_fetch "$url" && fail "$url: a page from an address of no route"
grep -q -F "[2001:db8::1]:8080 left: unreachable, " "$dir/log" ||
    fail "$url: the log does not say the address was unreachable: $(cat "$dir/log")"
echo "addresses: $url failed: $(grep -F 'left:' "$dir/log")"
