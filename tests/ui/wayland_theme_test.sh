#!/usr/bin/env bash
# The real program as a native Wayland client of a headless sway, where the desktop's theme comes
# from the desktop portal alone: a portal of the test's own on a session bus of its own. At start
# in each look (light; dark for color-scheme prefer-dark alone and for gtk-theme Adwaita-dark;
# HighContrast for the high-contrast switch; HighContrastInverse for that gtk-theme), every text
# must stand 4.5:1 against its ground, 7:1 in a high-contrast look with every edge at 3:1, on a
# ground of the look's shade, at scales 1 and 2; then the portal's SettingChanged switches the
# running window through every look and back. Every picture it judges is kept in
# $TALLYWICK_WAYLAND_SHOTS when that names a folder.
#   wayland_theme_test.sh PROGRAM LOOK_CHECK FAKE_PORTAL
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
program=$1
look_check=$2
fake_portal=$3
app_id=example.tallywick.Tallywick

source "$(dirname "${BASH_SOURCE[0]}")/../support/sway.sh"
bus_pid=""
portal_pid=""
cleanup() {
    stop "$pid"
    stop "$portal_pid"
    stop "$bus_pid"
    stop_sway
    rm -rf "$work"
}
trap cleanup EXIT
shots=${TALLYWICK_WAYLAND_SHOTS:-$work}
[ -n "${TALLYWICK_WAYLAND_SHOTS:-}" ] && mkdir -p "$shots"

# A session bus of the test's own, which starts no service.
cat >"$work/bus.conf" <<CONFIG
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <policy context="default">
    <allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/>
  </policy>
</busconfig>
CONFIG
dbus-daemon --nofork --config-file="$work/bus.conf" 2>"$work/bus.log" &
bus_pid=$!
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
for _ in $(seq 1 600); do
    [ -S "$work/bus" ] && break
    sleep 0.05
done
[ -S "$work/bus" ] || fail "dbus-daemon did not listen: $(cat "$work/bus.log")"

appearance=org.freedesktop.appearance
interface=org.gnome.desktop.interface
a11y=org.gnome.desktop.a11y.interface

# Serves the given settings, after the light desktop's, on the test's bus.
start_portal() {
    stop "$portal_pid"
    "$fake_portal" "$appearance" color-scheme u:0 "$interface" gtk-theme s:Adwaita \
        "$a11y" high-contrast b:false "$@" >"$work/portal.out" 2>"$work/portal.log" &
    portal_pid=$!
    for _ in $(seq 1 600); do
        grep -q serving "$work/portal.out" 2>/dev/null && return 0
        kill -0 "$portal_pid" 2>/dev/null || fail "the portal ended: $(cat "$work/portal.log")"
        sleep 0.05
    done
    fail "the portal did not start serving"
}

# As the desktop's switch: one setting anew, and SettingChanged for it.
change() {
    timeout 30 gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /control \
        --method org.example.FakePortal.Change "$1" "$2" "$3" >/dev/null ||
        fail "the portal did not take the change of $1 $2"
}

start_program() {
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u XDG_CURRENT_DESKTOP \
        -u GTK_THEME "XDG_CONFIG_HOME=$work/no-config" "XDG_CONFIG_DIRS=$work/no-config" LC_ALL=C \
        "$program" 2>"$work/program.log" &
    pid=$!
    wait_for_wayland_window "$pid" "$app_id"
    read -r shell _ <<<"$facts"
    [ "$shell" = xdg_shell ] || fail "the window is not a native Wayland window: $shell"
    sleep 0.5 # the first frame after the window maps
}

# Takes the window into $shots/NAME.png until the look check passes on it in LOOK at SCALE, for
# up to a minute: a loaded machine may take its time to repaint.
await_look() {
    local look=$1 scale=$2 name=$3
    for _ in $(seq 1 120); do
        shoot_window "$shots/$name.png"
        if QT_QPA_PLATFORM=offscreen timeout 30 "$look_check" "$scale" "$look" "$shots/$name.png" \
            >"$work/look.log" 2>&1; then
            grep -E "window ground|edge:" "$work/look.log" | tr '\n' ' ' | cut -c 1-200
            echo
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
        sleep 0.5
    done
    cat "$work/look.log" >&2
    fail "the window did not take the $look look ($name)"
}

# Each desktop: its name, the look it asks for, and the portal's settings that differ from light.
desktops=(
    "light|light|"
    "prefer-dark|dark|$appearance color-scheme u:1"
    "adwaita-dark|dark|$interface gtk-theme s:Adwaita-dark"
    "high-contrast-switch|high|$a11y high-contrast b:true"
    "high-contrast-inverse|inverse|$interface gtk-theme s:HighContrastInverse"
)
start_sway 1024x768 1
for scale in 1 2; do
    sway_output scale "$scale"
    for entry in "${desktops[@]}"; do
        IFS='|' read -r name look settings <<<"$entry"
        echo "-- at start, $name, scale $scale"
        # shellcheck disable=SC2086 # the settings are words without blanks
        start_portal $settings
        start_program
        await_look "$look" "$scale" "wayland-$name-$scale"
        stop "$pid"
        pid=""
    done
done

echo "-- live switches through the portal"
sway_output scale 1
start_portal
start_program
await_look light 1 wayland-live-light
change "$appearance" color-scheme "<uint32 1>"
await_look dark 1 wayland-live-dark
change "$a11y" high-contrast "<true>"
await_look inverse 1 wayland-live-inverse
change "$appearance" color-scheme "<uint32 0>"
await_look high 1 wayland-live-high
change "$a11y" high-contrast "<false>"
await_look light 1 wayland-live-light-again
echo "PASS"
