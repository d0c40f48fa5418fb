#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window after one calculation, drawn on an X server of its
# own (Xvfb) at 96 dots per inch, so that it looks as it does on a desktop.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_TEST_PACKAGES[@]}"

cd "$root"
cmake --preset test >/dev/null
cmake --build --preset test --parallel "$(tallywick_jobs)" --target tallywick_screenshot

mkdir -p "$root/docs"
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS LC_ALL=C \
    xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp" \
    "$root/build-test/tools/tallywick_screenshot" "$root/docs/screenshot.png"
echo "Wrote docs/screenshot.png"
