#!/usr/bin/env bash
# Builds the calculator and starts it on the user's display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}"

# The release preset treats warnings as errors too, so that a first build that succeeds is a
# clean one.
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release
exec "$root/build/ui/tallywick"
