#!/usr/bin/env bash
# Times huge expressions through the real window on an X server of its own (Xvfb): putting the
# text into the entry box, and one press of Calculate, beside the engine's share of the press.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_TEST_PACKAGES[@]}"

cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYWICK_WERROR=ON >/dev/null
cmake --build "$root/build-test" --target tallywick_ui_huge_input_bench -j "$(tallywick_jobs)"
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR LC_ALL=C \
    xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp" \
    "$root/build-test/tests/ui/tallywick_ui_huge_input_bench"
