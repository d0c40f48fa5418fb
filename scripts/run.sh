#!/usr/bin/env bash
# Builds the calculator and starts it on the user's display.
#   scripts/run.sh             on the graphical session's display
#   scripts/run.sh --virtual   on a virtual X server of its own (xvfb-run), installed if missing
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
if $virtual; then
    exec xvfb-run -a "$root/build/ui/tallywick"
fi
exec "$root/build/ui/tallywick"
