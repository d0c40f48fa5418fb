#!/usr/bin/env bash
# Makes docs/screenshot.png, the main window after one calculation, and the pictures of
# docs/look/: the window as it opens in the light look and in the dark look of a dark GTK
# desktop, at scale factors 1 and 2, with the keyboard focus on the first key, About in dark,
# and the window after one calculation under GTK's HighContrast and HighContrastInverse themes. Each is drawn on an X server of its own (Xvfb) at 96 dots per inch, so that it looks as
# it does on a desktop.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_TEST_PACKAGES[@]}"

cd "$root"
cmake --preset test >/dev/null
cmake --build --preset test --parallel "$(tallywick_jobs)" --target tallywick_screenshot

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# GNOME's dark style, as Qt's GTK platform theme reads it.
mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-application-prefer-dark-theme=true\n' >"$work/config/gtk-3.0/settings.ini"
dark=(XDG_CURRENT_DESKTOP=GNOME "XDG_CONFIG_HOME=$work/config")

# draw [ENVIRONMENT...] -- TOOL-ARGUMENTS...
draw() {
    local environment=()
    while [ "$1" != "--" ]; do
        environment+=("$1")
        shift
    done
    shift
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u GTK_THEME -u DBUS_SESSION_BUS_ADDRESS \
        "XDG_CONFIG_HOME=$work/no-config" "XDG_CONFIG_DIRS=$work/no-config" LC_ALL=C "${environment[@]}" \
        xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp" \
        "$root/build-test/tools/tallywick_screenshot" "$@"
}

look=$root/docs/look
mkdir -p "$look"
draw -- "$root/docs/screenshot.png"
draw -- --opened "$look/light-scale1.png"
draw QT_SCALE_FACTOR=2 -- --opened "$look/light-scale2.png"
draw -- --focus-on-key "$look/light-focus-key.png"
draw "${dark[@]}" -- --opened "$look/dark-scale1.png" "$look/dark-about.png"
draw "${dark[@]}" QT_SCALE_FACTOR=2 -- --opened "$look/dark-scale2.png"
draw "${dark[@]}" -- --focus-on-key "$look/dark-focus-key.png"
draw GTK_THEME=HighContrast -- "$look/high-contrast.png"
draw GTK_THEME=HighContrastInverse -- "$look/high-contrast-inverse.png"
echo "Wrote docs/screenshot.png and docs/look/"
