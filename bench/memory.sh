# shellcheck shell=bash
# Sourced: the private memory of process $1 in KiB, what it alone holds (its own writes and the
# pages of files no other process maps): Private_Clean + Private_Dirty of its smaps_rollup.
private_kib() {
    awk '/^Private_(Clean|Dirty):/ {kb += $2} END {print kb}' "/proc/$1/smaps_rollup"
}
