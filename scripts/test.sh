#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs every test, then
# gives the engine a short, repeatable fuzzing run, and builds the engine tests with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)
jobs=$(tallywick_jobs)

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_TEST_PACKAGES[@]}"

echo "== Build and test"
cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYWICK_WERROR=ON >/dev/null
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

echo "== Engine fuzzing (fixed seed, so a run is repeatable)"
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYWICK_WERROR=ON \
    -DTALLYWICK_BUILD_UI=OFF -DTALLYWICK_BUILD_TESTS=OFF -DTALLYWICK_FUZZ=ON \
    -DTALLYWICK_SANITIZE=address,undefined >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
if ! "$root/build-fuzz/fuzz/tallywick_engine_fuzzer" -seed=1 -runs=1000000 -max_len=4096 \
    "$corpus" "$root/fuzz/corpus" >"$corpus/log" 2>&1; then
    cat "$corpus/log"
    exit 1
fi
grep -E '^Done' "$corpus/log"

echo "== Engine tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DTALLYWICK_WERROR=ON \
    -DTALLYWICK_BUILD_UI=OFF -DTALLYWICK_SANITIZE=address,undefined >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
