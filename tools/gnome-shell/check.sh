#!/usr/bin/env bash
# The window on a headless GNOME Shell on Wayland, with galculator beside it: screenshots of the
# title bar by each route (the program's own choice, which takes Xwayland under Qt 6.4, and Qt's
# Wayland plugin forced), in the light, dark, HighContrast and HighContrastInverse themes set as
# GNOME's Settings sets them. It checks that the own choice is an X11 window, whose frame mutter
# draws, and that on a 320x240 monitor its title bar stays on the screen. Not part of the test
# command: GNOME Shell is heavy for it.
#   tools/gnome-shell/check.sh PROGRAM [SHOTS-FOLDER]
set -euo pipefail
program=$(realpath "$1")
shots=$(realpath "${2:-.}")
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
ensure_packages "${TALLYWICK_GNOME_PACKAGES[@]}"
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
clients=()
cleanup() {
    for client in "${clients[@]}"; do kill "$client" 2>/dev/null || true; done
    gnome_stop
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# One line for each window: title, client type (0 Wayland, 1 X11), frame x y w h, client w h.
windows() {
    gnome_eval 'global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() > 0)
        .map(w => { const f = w.get_frame_rect(), b = w.get_buffer_rect();
            return [w.get_title(), w.get_client_type(), f.x, f.y, f.width, f.height,
                    w.get_pid()].join(" "); }).join(";")' | sed "s/^(true, '\"//; s/\"')$//" |
        tr ';' '\n'
}

start_all() {
    gnome_client auto "$program" && clients+=("$gnome_client_pid") && own=$gnome_client_pid
    sleep 2
    gnome_client wayland "$program" && clients+=("$gnome_client_pid") && native=$gnome_client_pid
    sleep 2
    gnome_client wayland galculator && clients+=("$gnome_client_pid")
    sleep 3
    # Side by side: the own choice, the Wayland plugin, galculator.
    gnome_eval "global.get_window_actors().map(a => a.meta_window).forEach(w => {
        const pid = w.get_pid(); const x = pid === $own ? 20 : pid === $native ? 340 : 660;
        w.move_frame(true, x, 60); }); 1"
    sleep 1
}

stop_all() {
    for client in "${clients[@]}"; do kill "$client" 2>/dev/null || true; done
    clients=()
    sleep 1
}

gnome_start 1024x768
start_all
echo "-- windows (title, client type 0 Wayland / 1 X11, frame x y w h, pid)"
windows
read -r _ type _ _ width height _ < <(windows | awk -v pid="$own" '$NF == pid')
[ "$type" = 1 ] || fail "the program's own choice on GNOME is not an X11 window: type $type"
echo "own choice: X11 window, frame ${width}x$height"
# Each theme as GNOME's Settings writes it: the interface's theme and colour scheme, and the
# high-contrast switch of the accessibility settings.
themes=(
    "light|gtk-theme=Adwaita color-scheme=default a11y=false"
    "dark|gtk-theme=Adwaita-dark color-scheme=prefer-dark a11y=false"
    "high-contrast|gtk-theme=HighContrast color-scheme=default a11y=true"
    "high-contrast-inverse|gtk-theme=HighContrastInverse color-scheme=prefer-dark a11y=true"
)
for entry in "${themes[@]}"; do
    name=${entry%%|*}
    for setting in ${entry#*|}; do
        key=${setting%%=*} value=${setting#*=}
        if [ "$key" = a11y ]; then
            gnome_gsettings set org.gnome.desktop.a11y.interface high-contrast "$value"
        else
            gnome_gsettings set org.gnome.desktop.interface "$key" "$value"
        fi
    done
    sleep 2
    gnome_shot "$shots/gnome-$name.png"
    echo "$shots/gnome-$name.png"
done
gnome_gsettings set org.gnome.desktop.interface gtk-theme Adwaita
gnome_gsettings set org.gnome.desktop.interface color-scheme default
gnome_gsettings set org.gnome.desktop.a11y.interface high-contrast false
stop_all
gnome_stop

echo "-- a 320x240 monitor"
gnome_start 320x240
gnome_client auto "$program" && clients+=("$gnome_client_pid") && own=$gnome_client_pid
sleep 3
windows
read -r _ type left top width height _ < <(windows | awk -v pid="$own" '$NF == pid')
echo "320x240: frame ${width}x$height at $left,$top"
[ "$top" -ge 0 ] || fail "on a 320x240 monitor the title bar starts at $top, above the screen"
echo "PASS"
