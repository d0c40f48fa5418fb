#!/usr/bin/env bash
# Builds the calculator and starts it on the user's display.
#   scripts/run.sh             on the graphical session's display
#   scripts/run.sh --virtual   on a virtual X server of its own (Xvfb), installed if missing; it
#                              says which display that is, and ends with the window (Ctrl+C)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

virtual=false
case "${1:-}" in
"") ;;
--virtual) virtual=true ;;
*) echo "usage: scripts/run.sh [--virtual]" >&2; exit 2 ;;
esac

# Before anything is installed or built: a first build takes minutes, and without a display
# it would end in the program's own "no display" message.
if ! $virtual && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "error: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it in a graphical session, or on a virtual X server: ./scripts/run.sh --virtual" >&2
    exit 1
fi

packages=("${TALLYWICK_BUILD_PACKAGES[@]}")
$virtual && packages+=("${TALLYWICK_VIRTUAL_DISPLAY_PACKAGES[@]}")
ensure_packages "${packages[@]}"

# The release preset treats warnings as errors too, so that a first build that succeeds is a
# clean one.
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(tallywick_jobs)"
$virtual || exec "$root/build/ui/tallywick"

# The first free display from :99 on, a cookie for it alone in a folder of this run's own, and
# everything removed again however the run ends.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
folder=$(mktemp -d "${TMPDIR:-/tmp}/tallywick-virtual.XXXXXX")
server=
finish() {
    [ -z "$server" ] || { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
    rm -rf "$folder"
}
trap finish EXIT
trap 'exit 130' INT TERM
export XAUTHORITY=$folder/Xauthority
xauth -q add ":$display" . "$(mcookie)"
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -auth "$XAUTHORITY" 2>"$folder/Xvfb.log" &
server=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$folder/Xvfb.log" >&2; exit 1; }
    sleep 0.1
done
cat <<EOT
The calculator runs on the virtual X server :$display, which no screen shows. To see it, from
another terminal while it runs (xwd is in x11-apps, x11vnc in its own package):
  XAUTHORITY=$XAUTHORITY xwd -display :$display -root -silent > window.xwd
  XAUTHORITY=$XAUTHORITY x11vnc -display :$display -localhost    # then a VNC viewer on localhost
Press Ctrl+C here to end it; the virtual server and $folder go with it.
EOT
DISPLAY=:$display "$root/build/ui/tallywick"
