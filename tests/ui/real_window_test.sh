#!/usr/bin/env bash
# Runs the real program: without a display it must say so in one line and fail; on an X server
# of its own its window must appear with the title "Tallywick", a 300 x 281 client area,
# centred, with every button and box closed on all four sides, also at a scale factor of 1.5;
# under a window manager, resizing the window must move no control.
#   real_window_test.sh PROGRAM BORDER-CHECK [PICTURE-FOLDER]
# The pictures of the window are kept in PICTURE-FOLDER when one is given.
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
program=$1
border_check=$2
pictures=${3:-}
screen_width=1024
screen_height=768

[ -f "$(dirname "$program")/help.htm" ] || fail "help.htm is not beside the program"

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
wm_pid=""
cleanup() {
    stop "$pid"
    stop "$wm_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
use_private_runtime_dir

status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$program" 2>&1) ||
    status=$?
[ "$status" -eq 1 ] || fail "without a display the program exited with $status, not 1"
[ "$(wc -l <<<"$message")" -eq 1 ] && grep -q "^tallywick: no display is available" <<<"$message" ||
    fail "not one clear line without a display: $message"

# An X server of our own at -dpi 96, so that one device-independent pixel is one screen pixel.
start_xvfb "${screen_width}x${screen_height}x24" -dpi 96

# With a display but without Qt's platform plugins (a copy whose qt.conf points at an empty
# folder), the program names the plugin and the package that brings it.
mkdir -p "$work/no-plugins/bin" "$work/no-plugins/empty"
cp "$program" "$work/no-plugins/bin/"
printf '[Paths]\nPlugins = %s\n' "$work/no-plugins/empty" >"$work/no-plugins/bin/qt.conf"
for platform in xcb wayland; do
    status=0
    message=$(env -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH QT_QPA_PLATFORM=$platform \
        timeout 30 "$work/no-plugins/bin/$(basename "$program")" 2>&1) || status=$?
    echo "without its plugin, on $platform: $message"
    [ "$status" -eq 1 ] || fail "without the $platform plugin the program exited with $status, not 1"
    [ "$(wc -l <<<"$message")" -eq 1 ] &&
        grep -q "^tallywick: .*platform plugin \"$platform\" is not installed (install the Debian package [a-z0-9.+-]*)\.$" <<<"$message" ||
        fail "the missing $platform plugin is not named with its package: $message"
done

# Starts the program at a scale factor and waits for its window; sets pid, id and info.
start_program() {
    env -u QT_QPA_PLATFORM -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
        QT_SCALE_FACTOR="$1" "$program" 2>"$work/program.log" &
    pid=$!
    wait_for_window "$pid"
}

field() { sed -n "s/^ *$1: *//p" <<<"$info" | head -n 1; }

# Every button and box has its edges where its place says, in the X server's own picture.
check_borders() {
    local scale=$1 name=$2 picture=""
    [ -n "$pictures" ] && mkdir -p "$pictures" && picture="$pictures/$name.png"
    # A paint still on its way on a busy machine shows as broken edges: look again, up to a
    # bound for a paint that never comes. Edges that stay broken fail.
    local deadline=$((SECONDS + 60))
    until env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$border_check" "$scale" "$id" \
        $picture >"$work/border.log" 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            cat "$work/border.log" >&2
            fail "broken edges at scale $scale ($name)"
        fi
        sleep 0.5
    done
}

start_program 1
# A start on a working display says nothing, not even about the runtime folder.
[ ! -s "$work/program.log" ] || fail "the program had something to say: $(cat "$work/program.log")"
width=$(field Width)
height=$(field Height)
left=$(field "Absolute upper-left X")
top=$(field "Absolute upper-left Y")
echo "window: ${width}x${height} at ${left},${top}"
[ "$width" = 300 ] && [ "$height" = 281 ] || fail "client size is ${width}x${height}"

centre_x=$((2 * left + width - screen_width))
centre_y=$((2 * top + height - screen_height))
[ "${centre_x#-}" -le 2 ] && [ "${centre_y#-}" -le 2 ] || fail "not centred: ${left},${top}"

xprop -id "$id" _NET_WM_NAME | grep -q '= "Tallywick"$' || fail "title is not Tallywick"

icons=$(xprop -id "$id" _NET_WM_ICON)
for size in 16 48; do
    grep -q "Icon ($size x $size)" <<<"$icons" || fail "no ${size}-pixel icon"
done

# The window manager hints: the functions allow resizing (2) and minimising (8) but not
# maximising (16); the decorations have a minimise button (32) but no maximise button (64).
hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed -n 's/.* = \(.*\)/\1/p' | tr -d ' ')
IFS=, read -r _ functions decorations _ <<<"$hints"
(((functions & 2) && (functions & 8) && !(functions & 16))) ||
    fail "window functions $functions: want resizing and minimising without maximising"
(((decorations & 32) && !(decorations & 64))) ||
    fail "decorations $decorations: want a minimise button without a maximise button"
check_borders 1 window-1
stop "$pid"
pid=""

echo "-- at a scale factor of 1.5"
# At 1.5 a logical pixel spans a pixel and a half: edges must not fall between them.
start_program 1.5
info=$(xwininfo -id "$id")
[ "$(field Width)x$(field Height)" = 450x422 ] || fail "at 1.5 the client size is not 450x422"
check_borders 1.5 window-1.5
# Repaints of single controls, as the pointer passes over keys and the Insert button.
for point in "48 160" "95 205" "190 300" "370 182" "20 60"; do
    xdotool mousemove --window "$id" $point
    sleep 0.1
done
sleep 0.2
check_borders 1.5 window-1.5-repainted
stop "$pid"
pid=""

echo "-- under openbox"
# Under a window manager that reads the hints, the window keeps its size: no resize and no
# maximise are offered, and a request for another size is refused.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
deadline=$((SECONDS + 60))
# openbox names itself on the root window once it is running.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm_pid" 2>/dev/null; then
        ! grep -q "Failed to open the display" "$work/openbox.log" ||
            xvfb_refused "openbox could not connect"
        fail "openbox did not start: $(cat "$work/openbox.log")"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "openbox did not name itself within 60 s"
    sleep 0.05
done
start_program 1
deadline=$((SECONDS + 30))
until xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q MINIMIZE; do
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.05
done
actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" || fail "the window manager offers no minimise: $actions"
! grep -q -e _NET_WM_ACTION_RESIZE -e _NET_WM_ACTION_MAXIMIZE <<<"$actions" ||
    fail "the window manager offers to resize or maximise the window: $actions"
xdotool windowsize "$id" 520 430 || fail "xdotool could not ask for another size"
sleep 0.5
info=$(xwininfo -id "$id")
[ "$(field Width)x$(field Height)" = 300x281 ] ||
    fail "the window took another size: $(field Width)x$(field Height)"
check_borders 1 window-asked-to-resize
echo "PASS"
