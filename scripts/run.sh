#!/usr/bin/env bash
# Builds the calculator and starts it on the user's display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}"

# Warnings are errors here too, so that a first build that succeeds is a clean one.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DTALLYWICK_BUILD_TESTS=OFF \
    -DTALLYWICK_WERROR=ON >/dev/null
cmake --build "$root/build" --target tallywick -j "$(tallywick_jobs)"
exec "$root/build/ui/tallywick"
