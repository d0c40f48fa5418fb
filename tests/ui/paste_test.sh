#!/usr/bin/env bash
# Pastes into the entry box from real clipboard owners on an X server of the test's own: every
# clipboard state and every way of pasting, then a paste too long for a limited address space.
#   paste_test.sh PASTE-TESTS
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
tests=$1
# 300 MiB of address space: the program starts, but ten mebibytes of text cannot be laid out.
memory_limit=314572800

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
cleanup() {
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

command -v xclip >/dev/null || fail "xclip is not installed"
start_xvfb 1024x768x24 -dpi 96
export QT_QPA_PLATFORM=xcb LC_ALL=C
unset QT_SCALE_FACTOR

"$tests" || fail "the pastes from the clipboard's states failed"
# The test process has a thread more than the program, and each thread's malloc arena reserves
# 64 MiB of address space: one arena keeps the test's baseline at the program's.
MALLOC_ARENA_MAX=1 prlimit --as=$memory_limit "$tests" a_paste_too_long_for_memory_leaves_the_box_as_it_was ||
    fail "the paste under a limit of $memory_limit bytes failed"
echo "PASS"
