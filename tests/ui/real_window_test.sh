#!/usr/bin/env bash
# Runs the real program: without a display it must say so and fail; on an X server of its own
# its window must appear with the title "Tallywick", a 300 x 281 client area, centred.
set -euo pipefail
program=$1
screen_width=1024
screen_height=768

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$(dirname "$program")/help.htm" ] || fail "help.htm is not beside the program"

status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$program" 2>&1) ||
    status=$?
[ "$status" -eq 1 ] || fail "without a display the program exited with $status, not 1"
grep -q "no display is available" <<<"$message" || fail "no clear message: $message"

# An X server of our own; it picks a free display number itself, so parallel runs cannot
# collide. -dpi 96 keeps one device-independent pixel one screen pixel.
work=$(mktemp -d)
xvfb_pid=""
pid=""
cleanup() {
    [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -dpi 96 -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb named no display"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    -u QT_ENABLE_HIGHDPI_SCALING "$program" &
pid=$!

info=""
for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    if info=$(xwininfo -name Tallywick 2>/dev/null) && grep -q "IsViewable" <<<"$info"; then
        break
    fi
    info=""
    sleep 0.05
done
[ -n "$info" ] || fail "no viewable window named Tallywick appeared"

field() { sed -n "s/^ *$1: *//p" <<<"$info" | head -n 1; }
width=$(field Width)
height=$(field Height)
left=$(field "Absolute upper-left X")
top=$(field "Absolute upper-left Y")
echo "window: ${width}x${height} at ${left},${top}"
[ "$width" = 300 ] && [ "$height" = 281 ] || fail "client size is ${width}x${height}"

centre_x=$((2 * left + width - screen_width))
centre_y=$((2 * top + height - screen_height))
[ "${centre_x#-}" -le 2 ] && [ "${centre_y#-}" -le 2 ] || fail "not centred: ${left},${top}"

id=$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
xprop -id "$id" _NET_WM_NAME | grep -q '= "Tallywick"$' || fail "title is not Tallywick"

icons=$(xprop -id "$id" _NET_WM_ICON)
for size in 16 48; do
    grep -q "Icon ($size x $size)" <<<"$icons" || fail "no ${size}-pixel icon"
done

# The window manager hints: the functions field allows minimising (8) but not maximising (16).
functions=$(xprop -id "$id" _MOTIF_WM_HINTS | sed -n 's/.* = 0x[0-9a-f]*, \(0x[0-9a-f]*\),.*/\1/p')
[ -n "$functions" ] && (((functions & 8) != 0 && (functions & 16) == 0)) ||
    fail "window functions $functions: want minimise without maximise"
echo "PASS"
