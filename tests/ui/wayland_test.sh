#!/usr/bin/env bash
# The real program as a native Wayland client of a headless sway: it keeps its laid-out size as a
# floating window, takes typing and Ctrl+Return, shows the focus ring, pastes through the Wayland
# clipboard, redraws sharp after a live change of the output's scale, and keeps its size and its
# top-left corner on a 320 x 240 output. Every picture it judges is kept in $TALLYWICK_WAYLAND_SHOTS
# when that names a folder.
#   wayland_test.sh PROGRAM BORDER_CHECK LOOK_CHECK SAME_LOOK
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
program=$1
border_check=$2
look_check=$3
same_look=$4
app_id=example.tallywick.Tallywick

source "$(dirname "${BASH_SOURCE[0]}")/../support/sway.sh"
cleanup() {
    stop "$pid"
    stop_sway
    rm -rf "$work"
}
trap cleanup EXIT
shots=${TALLYWICK_WAYLAND_SHOTS:-$work}

start_program() {
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u XDG_CURRENT_DESKTOP \
        LC_ALL=C "$program" 2>"$work/program.log" &
    pid=$!
    wait_for_wayland_window "$pid" "$app_id"
    sleep 0.5 # the first frame after the window maps
}

# Keys go to the window from one wtype process: Qt drops the keyboard focus's ring each time a
# virtual keyboard leaves the seat, and takes a new one's first key only once its keymap is in.
keys() { wtype -s 300 "$@" -s 300 || fail "wtype could not send: $*"; }

# The entry box's text, through Ctrl+A and Ctrl+C in it and the Wayland clipboard.
entry_text() {
    keys -M ctrl a c -m ctrl
    wl-paste -n >"$1" || fail "wl-paste could not read the clipboard"
}

start_sway 1024x768 1
start_program
read -r shell placement _ _ width height frame_top <<<"$facts"
echo "1024x768: $shell, $placement, ${width}x$height"
[ "$shell" = xdg_shell ] || fail "the window is not a native Wayland window: $shell"
[ "$placement" = floating ] || fail "the fixed-size window is $placement, not floating"
[ "${width}x$height" = 300x281 ] || fail "the window is ${width}x$height, not its laid-out 300x281"

echo "-- typing and Calculate"
shoot_window "$shots/wayland-start.png"
QT_QPA_PLATFORM=offscreen "$border_check" 1 "$shots/wayland-start.png" || fail "broken edges at the start"
keys '2+3*sin(30)' -M ctrl -k Return -m ctrl
shoot_window "$shots/wayland-calculated.png"
QT_QPA_PLATFORM=offscreen "$look_check" 1 light "$shots/wayland-calculated.png" || fail "a text too faint after Calculate"
keys -M shift -k Tab -m shift -M ctrl a c -m ctrl # the result box is the last in the order
result=$(wl-paste -n) || fail "wl-paste could not read the clipboard"
echo "Result: $result"
[ "$result" = 3.5 ] || fail "2+3*sin(30) then Ctrl+Return shows \"$result\", not 3.5"

echo "-- the focus ring"
keys -k Tab # from the result box around to the entry box, the ring's first stop in the order
keys -k Tab -s 800 &
typing=$!
sleep 0.6
shoot_window "$shots/wayland-focus-key.png"
wait "$typing"
QT_QPA_PLATFORM=offscreen "$look_check" 1 light --ring "$shots/wayland-focus-key.png" Command1 ||
    fail "no ring around the first key after Tab"

echo "-- paste"
keys -M shift -k Tab -m shift # back to the entry box
head -c 1048576 /dev/zero | tr '\0' '1' >"$work/megabyte"
printf '\x89PNG\r\n\x1a\n' >"$work/image.png"
# Each case: how the clipboard is filled, then what the entry box holds after "7" and Ctrl+V.
paste_cases=(
    "empty|wl-copy --clear|7"
    "image only|wl-copy --type image/png <$work/image.png|7"
    "text|wl-copy --type text/plain 1+2|71+2"
)
for entry in "${paste_cases[@]}"; do
    IFS='|' read -r what fill expected <<<"$entry"
    eval "$fill" || fail "could not fill the clipboard: $fill"
    keys -M ctrl a -m ctrl 7 -M ctrl v -m ctrl
    entry_text "$work/entry"
    echo "$what: $(head -c 40 "$work/entry")"
    [ "$(cat "$work/entry")" = "$expected" ] ||
        fail "pasting the $what clipboard gives \"$(head -c 80 "$work/entry")\", not \"$expected\""
done
wl-copy --type text/plain <"$work/megabyte" || fail "could not offer 1 MiB"
keys -M ctrl a -m ctrl 7 -M ctrl v -m ctrl
{ printf 7 && cat "$work/megabyte"; } >"$work/expected"
deadline=$((SECONDS + 60)) # the paste of a megabyte takes a moment on a loaded machine
until entry_text "$work/entry" && cmp -s "$work/expected" "$work/entry"; do
    [ "$SECONDS" -lt "$deadline" ] ||
        fail "1 MiB pasted gives $(wc -c <"$work/entry") bytes, not 7 and the megabyte"
    sleep 1
done
echo "1 MiB: $(wc -c <"$work/entry") bytes"
keys -M ctrl a -m ctrl -k BackSpace -k Tab # an empty entry, the focus on the first key

echo "-- a live change of the output's scale"
# Each step: the scale to change to, and the picture of a window started at it to compare with.
declare -A started
for scale in 2 1.5 1; do
    stop "$pid"
    sway_output scale "$scale"
    start_program
    keys -k Tab
    shoot_window "$shots/wayland-started-$scale.png"
    started[$scale]=$shots/wayland-started-$scale.png
done
for steps in "2 1" "1.5"; do
    stop "$pid"
    sway_output scale 1
    start_program
    keys -k Tab
    for scale in $steps; do
        sway_output scale "$scale"
        sleep 1
        facts=$(window_facts "$app_id")
        shoot_window "$shots/wayland-live-$scale.png"
        QT_QPA_PLATFORM=offscreen "$same_look" "$scale" "$shots/wayland-live-$scale.png" "${started[$scale]}" ||
            fail "after a live change to scale $scale the window differs from one started at it"
    done
done

echo "-- a 320x240 output"
stop "$pid"
sway_output scale 1
sway_output mode 320x240
start_program
read -r _ _ left top width height frame_top <<<"$facts"
grim "$shots/wayland-320x240.png" || fail "grim could not take the output"
echo "320x240: ${width}x$height at $left,$top, frame from $frame_top"
[ "${width}x$height" = 300x281 ] || fail "on a 320x240 output the window is ${width}x$height"
# sway centres a floating window and then holds its client area, not its title bar, on the
# output; a Wayland client cannot place itself, so the title bar is sway's to keep or not.
[ "$top" -ge 0 ] && [ "$left" -ge 0 ] ||
    fail "on a 320x240 output the window's top-left corner is off the screen: $left,$top"
echo "PASS"
