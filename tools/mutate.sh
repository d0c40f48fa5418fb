#!/usr/bin/env bash
# Runs the mutation pass of tools/mutate.py (see there) on a copy of the sources in
# build-mutate/, after installing what it needs. A developer's tool: the test command does not
# run it, since one pass takes a rebuild per mutant.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
ensure_packages g++ cmake make libgtest-dev "${TALLYWICK_MUTATE_PACKAGES[@]}"
exec python3 "$(tallywick_root)/tools/mutate.py" "$@"
