#!/usr/bin/env bash
# Judges whether the running program follows a change of the desktop's theme. Under the GTK
# platform theme, with the desktop's settings served over XSETTINGS, it starts the program in
# Adwaita, switches the desktop to Adwaita-dark and back, then to GTK's HighContrast and
# HighContrastInverse and back, and after each switch requires every text to stand at least 4.5:1
# against its ground in a picture of the window, 7:1 on a high-contrast desktop, on a ground of
# the new shade; on a high-contrast desktop the focus ring must stand 3:1 from what it covers.
#   live_theme_test.sh PROGRAM BORDER-CHECK LOOK-CHECK [PICTURE-FOLDER]
# The pictures of the window are kept in PICTURE-FOLDER when one is given.
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
program=$1
border_check=$2
look_check=$3
pictures=${4:-}

command -v xsettingsd >/dev/null || fail "xsettingsd is not installed"
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
[ -n "$pictures" ] && mkdir -p "$pictures"
shots=${pictures:-$work}
settings_pid=""
cleanup() {
    stop "$pid"
    stop "$settings_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768x24 -dpi 96 -noreset

# The desktop's theme as GTK reads it from the XSETTINGS manager; a hang-up makes the manager
# read its file again and tell its clients what changed.
settings="$work/xsettingsd.conf"
set_theme() {
    local dark=0
    [ "$1" = Adwaita-dark ] && dark=1
    printf 'Net/ThemeName "%s"\nGtk/ApplicationPreferDarkTheme %s\n' "$1" "$dark" >"$settings"
}
set_theme Adwaita
xsettingsd -c "$settings" 2>"$work/xsettingsd.log" &
settings_pid=$!
for _ in $(seq 1 600); do
    kill -0 "$settings_pid" 2>/dev/null || fail "xsettingsd ended: $(cat "$work/xsettingsd.log")"
    grep -q "Took ownership" "$work/xsettingsd.log" && break
    sleep 0.05
done
grep -q "Took ownership" "$work/xsettingsd.log" || fail "xsettingsd did not take the settings selection"

# No settings file of GTK's own: the theme comes from XSETTINGS alone.
mkdir -p "$work/config"
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    -u QT_ENABLE_HIGHDPI_SCALING -u QT_QPA_PLATFORMTHEME -u GTK_THEME -u DBUS_SESSION_BUS_ADDRESS \
    XDG_CURRENT_DESKTOP=GNOME "XDG_CONFIG_HOME=$work/config" "XDG_CONFIG_DIRS=$work/config" \
    "$program" 2>"$work/program.log" &
pid=$!
wait_for_window "$pid"
xdotool windowfocus --sync "$id" 2>/dev/null || true
xdotool type --delay 20 "2+3"
xdotool key ctrl+Return # Calculate, so that both boxes hold a text

# Grabs the window into $shots/NAME.png until the look check passes on it in LOOK, for up to a
# minute: a loaded machine may take its time to repaint.
await_look() {
    local look=$1 name=$2
    for _ in $(seq 1 120); do
        env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$border_check" 0.01 "$id" \
            "$shots/$name.png" >/dev/null || fail "cannot grab the window ($name)"
        if env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$look_check" 1 "$look" \
            "$shots/$name.png" >"$work/look.log" 2>&1; then
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
        sleep 0.5
    done
    cat "$work/look.log" >&2
    fail "the window did not take the $look look ($name)"
}

# The keyboard focus moved by Tab from the entry box to the first key: Command1's ring stands out
# from the picture before, and lies around that key alone.
check_focus() {
    local look=$1 name=$2
    xdotool key Tab
    sleep 0.5
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$border_check" 0.01 "$id" \
        "$shots/$name-focused.png" >/dev/null || fail "cannot grab the window ($name-focused)"
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$look_check" 1 "$look" \
        "$shots/$name-focused.png" "$shots/$name.png" Command1 || fail "focus too faint ($name)"
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb timeout 30 "$look_check" 1 "$look" --ring \
        "$shots/$name-focused.png" Command1 || fail "focus ring misplaced ($name)"
    xdotool key shift+Tab # back to the entry box
    sleep 0.3
}

echo "-- started in Adwaita"
await_look light live-light
echo "-- switched to Adwaita-dark"
set_theme Adwaita-dark
kill -HUP "$settings_pid"
await_look dark live-dark
echo "-- switched back to Adwaita"
set_theme Adwaita
kill -HUP "$settings_pid"
await_look light live-light-again
echo "-- switched to HighContrast"
set_theme HighContrast
kill -HUP "$settings_pid"
await_look high live-high
check_focus high live-high
echo "-- switched to HighContrastInverse"
set_theme HighContrastInverse
kill -HUP "$settings_pid"
await_look inverse live-inverse
check_focus inverse live-inverse
echo "-- switched back to Adwaita"
set_theme Adwaita
kill -HUP "$settings_pid"
await_look light live-light-last
echo "PASS"
