#!/usr/bin/env bash
# Screens the window does not suit: on a 320 x 240 screen, shorter than the window, it keeps its
# size, its top-left corner stays on the screen and it stays centred across; on an 8-bit screen the program says in
# one line that the colour depth is too low, and exits with 1.
#   small_screen_test.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
program=$1

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
cleanup() {
    stop "$pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

field() { sed -n "s/^ *$1: *//p" <<<"$info" | head -n 1; }

start_xvfb 320x240x24 -dpi 96
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$program" 2>"$work/program.log" &
pid=$!
wait_for_window "$pid"
left=$(field "Absolute upper-left X")
top=$(field "Absolute upper-left Y")
echo "320x240: window $(field Width)x$(field Height) at $left,$top"
[ "$(field Width)x$(field Height)" = 300x281 ] || fail "on a small screen the window shrank"
[ "$top" -eq 0 ] || fail "on a screen shorter than the window, its top is at $top, not 0"
[ "$left" -eq 10 ] || fail "the window, narrower than the screen, is not centred across: $left"
stop "$pid"
pid=""
stop "$xvfb_pid"
xvfb_pid=""

start_xvfb 320x240x8 -dpi 96
status=0
message=$(env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR timeout 60 "$program" 2>&1) || status=$?
echo "8-bit: exit $status: $message"
[ "$status" -eq 1 ] || fail "on an 8-bit screen the program exited with $status, not 1"
[ "$(wc -l <<<"$message")" -eq 1 ] && grep -q "^tallywick: .*colour depth.* too low" <<<"$message" ||
    fail "not one line about the colour depth: $message"
echo "PASS"
