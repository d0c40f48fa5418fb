#!/usr/bin/env bash
# Builds the Debian package from a clean tree: a fresh release build with Debian's hardening
# flags, packed by CPack into out/tallywick_<version>_<arch>.deb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root=$(tallywick_root)

ensure_packages "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_PACKAGE_PACKAGES[@]}"

build=$root/build-package
rm -rf "$build"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYWICK_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(tallywick_jobs)"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$root/out"
rm -rf "$root/out/_CPack_Packages"
ls "$root"/out/tallywick_*.deb
