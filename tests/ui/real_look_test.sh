#!/usr/bin/env bash
# Judges the real program's look from an X server's own pixels. At scale factors 1, 1.25, 1.5,
# 1.75 and 2, and at 2 also through Xft.dpi 192, every button and box must be closed on all four
# sides, with nothing of its face outside its edge: at rest, under the pointer, pressed and with
# the keyboard focus. In the light look and under GNOME's dark GTK style, every text must stand
# at least 4.5:1 against its ground and a key's focus ring at least 3:1 against its unfocused
# pixels, and the ring must lie around the focused control alone, at least two logical pixels
# deep, also after a click has moved the focus. Under GTK's HighContrast and HighContrastInverse
# themes, at scales 1 and 2, every text must stand at least 7:1 against its ground and the edge
# of every box, the list and every button 3:1 against the ground around it.
#   real_look_test.sh PROGRAM BORDER-CHECK LOOK-CHECK [PICTURE-FOLDER]
# The pictures of the window are kept in PICTURE-FOLDER when one is given.
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
program=$1
border_check=$2
look_check=$3
pictures=${4:-}

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
[ -n "$pictures" ] && mkdir -p "$pictures"
shots=${pictures:-$work}
cleanup() {
    stop "$pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
# -noreset keeps the server's resources, Xft.dpi among them, while no client is connected.
start_xvfb 1024x768x24 -dpi 96 -noreset

# GNOME's dark style, as the GTK platform theme reads it.
mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-application-prefer-dark-theme=true\n' >"$work/config/gtk-3.0/settings.ini"
dark_desktop=(XDG_CURRENT_DESKTOP=GNOME "XDG_CONFIG_HOME=$work/config")

# Starts the program with the given environment and waits for its window; sets pid and id. No
# session bus and no settings.ini of the home's: the desktop's theme is the test's alone.
start_program() {
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        -u QT_ENABLE_HIGHDPI_SCALING -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u GTK_THEME \
        -u DBUS_SESSION_BUS_ADDRESS "XDG_CONFIG_HOME=$work/no-config" "XDG_CONFIG_DIRS=$work/no-config" \
        "$@" "$program" 2>"$work/program.log" &
    pid=$!
    local info=""
    wait_for_window "$pid"
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    sleep 0.3 # the first paint
}

# Moves the pointer to a point given in device-independent pixels of the window.
point_at() {
    xdotool mousemove --window "$id" "$(awk -v s="$scale" -v x="$1" 'BEGIN { print int(x * s) }')" \
        "$(awk -v s="$scale" -v y="$2" 'BEGIN { print int(y * s) }')"
    sleep 0.2
}

# Grabs the window into $shots/NAME.png and checks every edge in it.
check_borders() {
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$border_check" "$scale" "$id" \
        "$shots/$1.png" || fail "broken edges at scale $scale ($1)"
}

# The look check on two grabbed pictures: texts in the first, Command1's ring between them.
check_look() {
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$look_check" "$scale" "$1" \
        "$shots/$2.png" "$shots/$3.png" Command1 || fail "texts or focus too faint ($2)"
}

# The focus ring in a grabbed picture lies around the named control alone, or around none.
check_ring() {
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$look_check" "$scale" "$look" --ring \
        "$shots/$1.png" "$2" || fail "focus ring not around $2 alone, or too thin ($1)"
}

# Clicks at a point given in device-independent pixels of the window.
click_at() {
    point_at "$1" "$2"
    xdotool click 1
    sleep 0.3
}

grab() {
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$border_check" 0.01 "$id" \
        "$shots/$1.png" >/dev/null || fail "cannot grab the window ($1)"
}

for setting in 1 1.25 1.5 1.75 2 dpi192; do
    if [ "$setting" = dpi192 ]; then
        echo "-- at Xft.dpi 192"
        echo "Xft.dpi: 192" | xrdb -nocpp -merge
        scale=2
        start_program
    else
        echo "-- at a scale factor of $setting"
        scale=$setting
        start_program "QT_SCALE_FACTOR=$setting"
    fi
    check_borders "light-$setting"
    point_at 54 107 # over the key 5
    check_borders "light-$setting-hover"
    xdotool mousedown 1
    sleep 0.2
    check_borders "light-$setting-pressed"
    xdotool mouseup 1
    point_at 232 80 # over Insert, a standard button
    check_borders "light-$setting-hover-insert"
    point_at 295 278 # over no control
    xdotool key Tab # from the entry box to the first key
    sleep 0.2
    check_borders "light-$setting-focus"
    stop "$pid"
    pid=""
    [ "$setting" = dpi192 ] && xrdb -nocpp -remove
done

# Texts and the focus ring, in the light look and under the dark GTK style, at whole and
# fractional scales; in the high-contrast looks, texts, edges and the ring at scales 1 and 2.
declare -A desktop_of=([light]="" [dark]="${dark_desktop[*]}" [high]="GTK_THEME=HighContrast"
    [inverse]="GTK_THEME=HighContrastInverse")
declare -A scales_of=([light]="1 1.5 2" [dark]="1 1.5 2" [high]="1 2" [inverse]="1 2")
for look in light dark high inverse; do
    for scale in ${scales_of[$look]}; do
        echo "-- $look look at a scale factor of $scale"
        # shellcheck disable=SC2086 # the desktop's settings are words without blanks
        start_program "QT_SCALE_FACTOR=$scale" ${desktop_of[$look]}
        xdotool type --delay 20 "2+3"
        xdotool key ctrl+Return # Calculate, so that both boxes hold a text
        sleep 0.2
        grab "$look-$scale-unfocused"
        xdotool key Tab # from the entry box to the first key
        sleep 0.2
        grab "$look-$scale-focused"
        check_look "$look" "$look-$scale-focused" "$look-$scale-unfocused"
        check_ring "$look-$scale-unfocused" none
        check_ring "$look-$scale-focused" Command1
        # Once Tab has shown the ring, a click gives the entry box the focus and the ring with it,
        # and a click on Calculate takes both away: no ring stays behind in the entry box.
        click_at 150 45
        grab "$look-$scale-entry-clicked"
        check_ring "$look-$scale-entry-clicked" Text1
        xdotool type --delay 20 "1+2"
        click_at 34 256
        grab "$look-$scale-calculated"
        check_ring "$look-$scale-calculated" Command18
        stop "$pid"
        pid=""
    done
done
echo "PASS"
