#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with warnings as errors and
# runs every test; then gives each fuzz target a short, repeatable run with a fixed seed; then
# runs the engine and text tests, the extreme inputs and a scripted window session under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer. Each build folder is a preset
# of CMakePresets.json: cmake --preset NAME, cmake --build --preset NAME, ctest --preset NAME.
#
#   scripts/test.sh --quick   builds and runs only the tests that need no X server and no
#                             package build, and the targets they run: the loop while working.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)
cd "$root"
jobs=$(tallywick_jobs)

if [ "${1:-}" = "--quick" ]; then
    ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_QUICK_PACKAGES[@]}"
    quick=(-LE 'x_server|wayland|package')
    cmake --preset test >/dev/null
    # The target tallywick_quick stands for the targets these tests run (tests/CMakeLists.txt).
    python3 scripts/test_targets.py build-test "${quick[@]}" >build-test/quick-targets.new
    if ! cmp -s build-test/quick-targets.new build-test/quick-targets.txt; then
        mv build-test/quick-targets.new build-test/quick-targets.txt
        cmake --preset test >/dev/null
    fi
    cmake --build --preset test --parallel "$jobs" --target tallywick_quick
    exec ctest --preset test -j "$jobs" "${quick[@]}"
fi
[ $# -eq 0 ] || { echo "usage: scripts/test.sh [--quick]" >&2; exit 2; }

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_TEST_PACKAGES[@]}" \
    "${TALLYWICK_FORMAT_PACKAGES[@]}"

echo "== Formatting"
mapfile -d '' sources < <(tallywick_cpp_sources)
unformatted=()
for file in "${sources[@]}"; do
    clang-format-14 --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "These files are not formatted; run scripts/format.sh:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "${#sources[@]} files formatted"

echo "== Build and test"
cmake --preset test >/dev/null
cmake --build --preset test --parallel "$jobs"
ctest --preset test -j "$jobs"
# The quick loop only reports a stale mutant; the full run wants the list up to date.
python3 tools/mutate.py --check --strict

echo "== Fuzzing (fixed seed and number of runs, so a run is repeatable)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"
fuzz_log=$(mktemp)
trap 'rm -f "$fuzz_log"' EXIT
if ! ctest --preset fuzz -j "$jobs" >"$fuzz_log" 2>&1; then
    cat "$fuzz_log"
    exit 1
fi
# The coverage each target reached, and the summary.
grep -E '^[0-9]+: [a-z_]+: #|tests passed' "$fuzz_log"

echo "== Under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --parallel "$jobs"
ctest --preset sanitize -j "$jobs"
