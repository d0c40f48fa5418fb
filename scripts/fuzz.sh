#!/usr/bin/env bash
# Runs one fuzz target: scripts/fuzz.sh TARGET SECONDS, for as long as asked, or
# scripts/fuzz.sh --runs N TARGET for a fixed number of runs with a fixed seed, as the test
# command does. TARGET is one of the folders of fuzz/corpus. Inputs worth keeping go to
# build-fuzz/corpus/TARGET; a crashing input is written to findings/ beside the fuzzer.
# With TALLYWICK_FUZZER naming a built fuzzer (as the fuzz build's tests do), it runs that one
# and builds nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

usage() {
    echo "usage: $0 TARGET SECONDS | $0 --runs N TARGET   (TARGET: a folder of fuzz/corpus)" >&2
    exit 2
}

runs=""
if [ "${1:-}" = "--runs" ]; then
    [ $# -eq 3 ] || usage
    runs=$2
    target=$3
else
    [ $# -eq 2 ] || usage
    target=$1
    seconds=$2
fi
[[ "$target" =~ ^[a-z_]+$ && -d "$root/fuzz/corpus/$target" ]] || usage

fuzzer=${TALLYWICK_FUZZER:-}
if [ -z "$fuzzer" ]; then
    ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_TEST_PACKAGES[@]}"
    cd "$root"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz --parallel "$(tallywick_jobs)" --target "tallywick_fuzz_$target" >/dev/null
    fuzzer="$root/build-fuzz/fuzz/tallywick_fuzz_$target"
fi
# The search refuses entries past 4,096 characters (16 KiB of UTF-8): its inputs run beyond that.
max_len=4096
[ "$target" = search_terms ] && max_len=20000
options=(-dict="$root/fuzz/dictionaries/$target.dict" -max_len=$max_len -print_final_stats=1)
findings="$(dirname "$fuzzer")/findings"
mkdir -p "$findings"

if [ -n "$runs" ]; then
    # A fresh corpus each time, so that the same seed gives the same run.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    # The same run every time needs: no reloading of the corpus by the clock; no address
    # randomisation, since the fuzzer learns from the values that the code compares, pointers
    # among them; and no RND, whose draws differ between processes (the targets skip its texts).
    fixed=(setarch "$(uname -m)" -R)
    "${fixed[@]}" true 2>/dev/null || fixed=()
    if ! TALLYWICK_FUZZ_REPEATABLE=1 "${fixed[@]}" "$fuzzer" "${options[@]}" -seed=1 -reload=0 \
        -runs="$runs" -artifact_prefix="$findings/" "$scratch" "$root/fuzz/corpus/$target" \
        >"$scratch/log" 2>&1; then
        cat "$scratch/log"
        echo "fuzz target $target failed; the input is in $findings" >&2
        exit 1
    fi
    coverage=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$scratch/log" | tail -1)
    echo "$target: ${coverage:-no final line}"
else
    corpus="$root/build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    "$fuzzer" "${options[@]}" -max_total_time="$seconds" -artifact_prefix="$findings/" \
        "$corpus" "$root/fuzz/corpus/$target"
fi
