#!/usr/bin/env bash
# Formats every C++ source of the project in place with clang-format and the repo's .clang-format;
# scripts/test.sh fails when a file is off.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

ensure_packages "${TALLYWICK_FORMAT_PACKAGES[@]}"
cd "$root"
tallywick_cpp_sources | xargs -0 -r clang-format-14 -i
