#!/usr/bin/env bash
# The layer check on a small tree: it names every include that runs up a layer or across
# one, and a folder without a layer, and nothing else.
# Usage: test_check_layers.sh SCRIPTS_DIR FIXTURE_DIR
set -uo pipefail
out="$(bash "$1/check_layers.sh" "$2/src")"
status=$?
[ $status -eq 1 ] || { echo "FAILED: the check ended with $status, not 1"; exit 1; }
diff <(echo "$out") "$2/expected.txt" || { echo "FAILED: the check named other includes"; exit 1; }
