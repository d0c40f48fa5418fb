#!/usr/bin/env bash
# Builds the .deb from the build folder with CPack and checks it: the control fields, the
# dependencies that dpkg-shlibdeps found in the binary plus the fonts, the same files as
# `cmake --install` lays out, and lintian with no error and no warning beyond those kept.
# Usage: deb_test.sh CMAKE CPACK BUILD_DIR VERSION
set -euo pipefail
cmake=$1 cpack=$2 build=$3 version=$4

# Lintian warnings that the package keeps, each with its reason in docs/packaging.md. None so far.
kept_warnings=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$work/out/tallywick_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

echo "== control"
control=$(dpkg-deb -I "$deb" control)
field() { sed -n "s/^$1: //p" <<<"$control"; }
[ "$(field Package)" = tallywick ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project is $version"
[ "$(field Section)" = math ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] && grep -q '^ [^ ]' <<<"$control" ||
    fail "the description lacks a summary or a long text"
depends=$(field Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libc6 fonts-liberation; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package"
done

echo "== contents"
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
installed=$(cd "$work/prefix" && find . ! -type d | sed 's|^\./|usr/|' | sort)
packed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort)
[ "$installed" = "$packed" ] || fail "the package holds other files than the install:
$(diff <(echo "$installed") <(echo "$packed") || true)"

echo "== lintian"
suppress=()
[ ${#kept_warnings[@]} -eq 0 ] || suppress=(--suppress-tags "$(IFS=,; echo "${kept_warnings[*]}")")
# Lintian prefers not to run as root, but runs; the test runs as whoever builds.
if ! report=$(lintian --fail-on error,warning "${suppress[@]}" "$deb" 2>&1); then
    fail "lintian: $report"
fi
grep -v 'running with root privileges' <<<"$report" || true
echo "PASS"
