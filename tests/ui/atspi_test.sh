#!/usr/bin/env bash
# Runs the real program on an X server and a session bus of its own, with the accessibility
# bus that a screen reader uses, and drives it through AT-SPI (atspi_check.py).
#   atspi_test.sh PROGRAM TABLE-FACTS [TREE-DUMP]
# TABLE-FACTS prints the function list's entries and the buttons' names, from the tables.
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1
table_facts=$2
dump=${3:-}

# A bus of its own, which ends with the test, and with it the accessibility bus it started. The
# accessibility status that the test turns on is kept in memory, not in the user's settings.
if [ -z "${TALLYWICK_ATSPI_BUS:-}" ]; then
    exec env TALLYWICK_ATSPI_BUS=1 GSETTINGS_BACKEND=memory dbus-run-session -- "$0" "$@"
fi

source "$here/../support/xvfb.sh"
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768x24 -dpi 96
"$table_facts" >"$work/tables" || fail "$table_facts printed no tables"

# The link's address goes to this stand-in for the desktop's opener, not to a browser.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$work/opened"
SCRIPT
chmod +x "$work/bin/xdg-open"

env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_ACCESSIBILITY -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
    PATH="$work/bin:$PATH" ATSPI_DUMP="${dump:-/dev/null}" \
    timeout 240 /usr/bin/python3 "$here/atspi_check.py" "$program" "$work/opened" "$work/tables"
