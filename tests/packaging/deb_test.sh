#!/usr/bin/env bash
# Builds the .deb twice from the source tree, in two build folders, as scripts/package.sh does,
# and checks that the two are the same bytes. Then checks one of them: the control fields, the
# dependencies that dpkg-shlibdeps found in the binary plus the fonts and the platform plugins
# that the program loads on an X server, the same files as `cmake --install` lays out, every
# language's help page and listing, and lintian with no error and no warning beyond those kept.
# Two builds that gave the same bytes are kept in CACHE_DIR under the digest of everything they
# were made from (tallywick_deb_inputs): while that digest is the same, the builds and their
# comparison would repeat the very same work, so the kept package is checked again instead.
# Usage: deb_test.sh SOURCE_DIR VERSION [CACHE_DIR]
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
source_dir=$1 version=$2 cache=${3:-}

# Lintian warnings that the package keeps, each with its reason in docs/packaging.md. None so far.
kept_warnings=()

source "$source_dir/scripts/common.sh"
source "$source_dir/tests/support/xvfb.sh"
cleanup() {
    [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

# One date for both builds and the check, read once, so that a commit landing while the test runs
# cannot set the builds or the check apart.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(tallywick_source_date "$source_dir")}

echo "== the same bytes from two builds"
name=tallywick_${version}_$(dpkg --print-architecture).deb
inputs=$(tallywick_deb_inputs "$source_dir" | sha256sum | cut -c1-32)
kept=${cache:+$cache/$inputs}
if [ -n "$kept" ] && [ -f "$kept/$name" ] && [ -f "$kept/installed" ]; then
    echo "the inputs are those of two builds that gave the same bytes ($inputs): checking that package"
    deb=$kept/$name
    installed=$(cat "$kept/installed")
    dpkg-deb -x "$deb" "$work/root"
else
    for build in a b; do
        tallywick_build_deb "$source_dir" "$work/$build/build" "$work/$build/out" >"$work/$build.log" 2>&1 ||
            fail "build $build of the package failed: $(tail -n 30 "$work/$build.log")"
        [ -f "$work/$build/out/$name" ] || fail "build $build made no $name: $(ls "$work/$build/out")"
    done
    deb=$work/a/out/$name
    if ! cmp "$deb" "$work/b/out/$name"; then
        fail "two builds of one tree gave different packages:
$(diff <(dpkg-deb -c "$deb"; dpkg-deb -I "$deb") <(dpkg-deb -c "$work/b/out/$name"; dpkg-deb -I "$work/b/out/$name") || true)"
    fi
    build=$work/a/build
    # Neither build folder may show through, in the program or anywhere else in the package.
    dpkg-deb -x "$deb" "$work/root"
    if grep -rlF -e "$work" -e "$source_dir" "$work/root"; then
        fail "the package names the folder it was built in"
    fi
    stamp=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M')
    echo "$(sha256sum <"$deb" | cut -c1-16)…, files dated $stamp"
    TZ=UTC dpkg-deb -c "$deb" | awk -v stamp="$stamp" '$4 " " $5 != stamp { bad = bad "\n" $0 } END { if (bad) { print "files not dated " stamp ":" bad; exit 1 } }' ||
        fail "a file in the package carries another time than the last commit's"
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
        fail "cmake --install failed: $(cat "$work/install.log")"
    installed=$(cd "$work/prefix" && find . ! -type d | sed 's|^\./|usr/|' | sort)
    if [ -n "$kept" ]; then
        rm -rf "$cache" && mkdir -p "$kept" && cp "$deb" "$kept/" && echo "$installed" >"$kept/installed"
    fi
fi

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
echo "Recommends: $(field Recommends)"
# Whether a relation field names a package, with or without a version.
names() { [[ ", $1," == *", $2 "* || ", $1," == *", $2,"* ]]; }
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libc6 fonts-liberation; do
    names "$depends" "$package" || fail "Depends lacks $package"
done
for package in qt6-wayland xdg-utils; do
    names "$(field Recommends)" "$package" || fail "Recommends lacks $package"
done
# The session bus starts the provider from the service file, by the path the package lays it at.
provider=usr/libexec/tallywick/tallywick-search-provider
[ -x "$work/root/$provider" ] || fail "the package holds no executable $provider"
grep -qxF "Exec=/$provider" "$work"/root/usr/share/dbus-1/services/*.service ||
    fail "the service file does not start /$provider: $(cat "$work"/root/usr/share/dbus-1/services/*.service)"

echo "== the platform plugins the packaged program loads"
start_xvfb 640x480x24
env -u QT_QPA_PLATFORM "$work/root/usr/bin/tallywick" 2>"$work/program.log" &
pid=$!
timeout 60 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Tallywick$' >/dev/null || {
    ! grep -q -e "no display is available" -e "display \".*\" cannot be reached" -e "did not accept this program" "$work/program.log" || xvfb_refused "the program could not connect"
    fail "the packaged program showed no window: $(cat "$work/program.log")"
}
plugins=$(awk '$6 ~ /\/qt6\/plugins\// { print $6 }' "/proc/$pid/maps" | sort -u)
grep -q '/platforms/libqxcb\.so$' <<<"$plugins" || fail "the X11 plugin is not among those loaded: $plugins"
while read -r plugin; do
    package=$(dpkg-query --search "$plugin" | sed -n '1s/:.*//p')
    echo "$(basename "$plugin") from $package"
    names "$depends" "$package" || fail "$plugin comes from $package, which Depends does not name"
done <<<"$plugins"

echo "== contents"
packed=$(TZ=UTC dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort)
[ "$installed" = "$packed" ] || fail "the package holds other files than the install:
$(diff <(echo "$installed") <(echo "$packed") || true)"

# Every language is in the package: its help page, and its texts in the listing.
while read -r language; do
    [ -f "$work/root/usr/share/tallywick/help_$language.htm" ] || fail "the package has no help page in $language"
    grep -q "^Comment\[$language\]=" "$work"/root/usr/share/applications/*.desktop ||
        fail "the packaged desktop entry has no Comment in $language"
    grep -qF "<summary xml:lang=\"$language\">" "$work"/root/usr/share/metainfo/*.metainfo.xml ||
        fail "the packaged metainfo has no summary in $language"
done < <(grep -v '^#' "$source_dir/packaging/po/LINGUAS")

echo "== lintian"
suppress=()
[ ${#kept_warnings[@]} -eq 0 ] || suppress=(--suppress-tags "$(IFS=,; echo "${kept_warnings[*]}")")
# Lintian prefers not to run as root, but runs; the test runs as whoever builds.
if ! report=$(lintian --fail-on error,warning "${suppress[@]}" "$deb" 2>&1); then
    fail "lintian: $report"
fi
grep -v 'running with root privileges' <<<"$report" || true
echo "PASS"
