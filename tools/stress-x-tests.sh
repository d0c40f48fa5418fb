#!/usr/bin/env bash
# Runs the tests that start an X server of their own (ctest label x_server) again and again, as a
# shared machine treats them: both cores busy, and other jobs starting and stopping their own X
# servers on the low display numbers, each in a mount namespace with a /tmp of its own, so that
# their lock files and socket files are out of sight while their abstract sockets are not.
#   tools/stress-x-tests.sh [RUNS] [BUILD-DIR] [LOG]
# RUNS defaults to 40, BUILD-DIR to build-test; each run's output goes to LOG (default
# stress-x-tests.log in BUILD-DIR). Exits 1 when any run failed. Needs root for unshare.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
root=$(tallywick_root)
runs=${1:-40}
build=$(realpath "${2:-$root/build-test}")
log=${3:-$build/stress-x-tests.log}

ensure_packages xvfb x11-utils stress-ng util-linux
[ "$(id -u)" -eq 0 ] || { echo "error: the neighbours' namespaces need root" >&2; exit 1; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "error: no tests in $build; build it first" >&2; exit 1; }

# Abstract sockets belong to a network namespace: a namespace of our own keeps the neighbours
# away from every X server on the machine but the tests' own.
if [ -z "${TALLYWICK_STRESS_INSIDE:-}" ]; then
    exec env TALLYWICK_STRESS_INSIDE=1 unshare --net "$(realpath "$0")" "$runs" "$build" "$log"
fi

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# One neighbour: in a namespace of its own it starts a server on a display number from 0 to 20,
# lets a client connect and leave, and stops the server, over and over.
neighbour() {
    unshare --mount --propagation private bash -c '
        mount -t tmpfs tmpfs /tmp
        while :; do
            n=$((RANDOM % 21))
            Xvfb ":$n" -nolisten tcp >/dev/null 2>&1 &
            server=$!
            sleep "0.$((RANDOM % 10))"
            DISPLAY=":$n" timeout 5 xdpyinfo >/dev/null 2>&1 || true
            sleep "0.$((RANDOM % 10))"
            kill "$server" 2>/dev/null
            wait "$server" 2>/dev/null
        done'
}

for _ in 1 2 3; do
    setsid bash -c "$(declare -f neighbour); neighbour" &
    pids+=($!)
done
# The cores stay busy, but at the lowest priority, so that builds beside the runs go on.
setsid nice -n 19 stress-ng --cpu 2 --quiet &
pids+=($!)

: >"$log"
failed=0
for run in $(seq 1 "$runs"); do
    start=$SECONDS
    if ctest --test-dir "$build" -L x_server --no-tests=error --output-on-failure >>"$log" 2>&1; then
        outcome=passed
    else
        outcome=FAILED
        failed=$((failed + 1))
    fi
    echo "run $run of $runs: $outcome in $((SECONDS - start)) s" | tee -a "$log"
done
echo "$((runs - failed)) passed, $failed failed" | tee -a "$log"
[ "$failed" -eq 0 ]
