#!/usr/bin/env bash
# Builds the Debian package from a clean tree: a fresh release build with Debian's hardening
# flags, packed by CPack into out/tallywick_<version>_<arch>.deb. The files in it carry the time
# of the last commit, so a rebuild of the same commit gives the same bytes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_PACKAGE_PACKAGES[@]}"

tallywick_build_deb "$root" "$root/build-package" "$root/out"
ls "$root"/out/tallywick_*.deb
