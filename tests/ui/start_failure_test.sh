#!/usr/bin/env bash
# Starts that cannot give a window end with exit 1 and the program's own line, with no abort and
# no process left behind: a display that is set but dead, a platform without a screen, and scale
# factors that give no window. None of them needs a display server.
#   start_failure_test.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
# A socket file that nothing serves, as a compositor that died leaves it.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/runtime/wayland-dead"
refused=$(python3 -c 'import errno, os; print(os.strerror(errno.ECONNREFUSED))')
missing=$(python3 -c 'import errno, os; print(os.strerror(errno.ENOENT))')

cannot="tallywick: the calculator cannot open its window: "
wayland="the Wayland display \"wayland-dead\" cannot be reached: $work/runtime/wayland-dead: $refused"
x11="the X11 display \":65000\" cannot be reached: /tmp/.X11-unix/X65000: $missing"
scale=" gives no window to open: the scale factor must be above 0 and at most 16."
# Each case: the environment, then the last line the program must print.
cases=(
    "WAYLAND_DISPLAY=wayland-dead|$cannot$wayland; no X11 display is set (DISPLAY)."
    "WAYLAND_DISPLAY=wayland-dead DISPLAY=:65000|$cannot$wayland; $x11."
    "DISPLAY=:65000|$cannot$x11."
    "WAYLAND_DISPLAY=wayland-dead DISPLAY=:65000 QT_QPA_PLATFORM=xcb|$cannot$x11."
    "QT_QPA_PLATFORM=linuxfb:fb=$work/no-frame-buffer|${cannot}Qt's platform \"linuxfb\" found no screen to show it on."
    "DISPLAY=:65000 QT_SCALE_FACTOR=0|tallywick: QT_SCALE_FACTOR=0$scale"
    "DISPLAY=:65000 QT_SCALE_FACTOR=nan|tallywick: QT_SCALE_FACTOR=nan$scale"
    "DISPLAY=:65000 QT_SCALE_FACTOR=1e308|tallywick: QT_SCALE_FACTOR=1e308$scale"
)
for entry in "${cases[@]}"; do
    read -r -a settings <<<"${entry%%|*}"
    expected=${entry#*|}
    status=0
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR \
        -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$work/runtime" "${settings[@]}" \
        timeout 60 "$program" 2>&1) || status=$?
    echo "${settings[*]}: exit $status: $(tail -n 1 <<<"$output")"
    [ "$status" -eq 1 ] || fail "with ${settings[*]} the program exited with $status, not 1: $output"
    [ "$(tail -n 1 <<<"$output")" = "$expected" ] ||
        fail "with ${settings[*]} the last line is not \"$expected\": $output"
done
echo "PASS"
