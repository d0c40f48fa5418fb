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

if [ -z "${TALLYWICK_INSIDE_XVFB:-}" ]; then
    [ -f "$(dirname "$program")/help.htm" ] || fail "help.htm is not beside the program"

    status=0
    message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$program" 2>&1) ||
        status=$?
    [ "$status" -eq 1 ] || fail "without a display the program exited with $status, not 1"
    grep -q "no display is available" <<<"$message" || fail "no clear message: $message"

    # -dpi 96 keeps one device-independent pixel one screen pixel.
    exec env TALLYWICK_INSIDE_XVFB=1 xvfb-run -a \
        -s "-screen 0 ${screen_width}x${screen_height}x24 -dpi 96 -nolisten tcp" "$0" "$@"
fi

env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    -u QT_ENABLE_HIGHDPI_SCALING "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

info=""
for _ in $(seq 1 200); do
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
echo "PASS"
