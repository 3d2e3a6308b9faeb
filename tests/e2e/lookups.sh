#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs the test of the lookups' bound with a name server that never answers, in a private mount
# and network namespace whose resolver names that server.
# Usage: lookups.sh <tst_silentlookups> <silent-nameserver>
set -euo pipefail
test_program=$1
silent_nameserver=$2
source "$(dirname "$0")/silent-resolver.sh"
HOROSCOPE_SILENT_QUERIES=$silent_queries "$test_program"
