# Shared by the project's scripts: source it, do not run it.

# Packages that building the calculator needs, and those the tests need on top.
TALLYWICK_BUILD_PACKAGES=(g++ cmake make qt6-base-dev libxcb1-dev fonts-liberation)
# The listing in every language: msgfmt merges the .po files, xmllint lays the metainfo out.
TALLYWICK_BUILD_PACKAGES+=(gettext libxml2-utils)
# Qt's translation tools (lupdate, lrelease) and their CMake functions.
TALLYWICK_BUILD_PACKAGES+=(qt6-l10n-tools qt6-tools-dev)
TALLYWICK_TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth x11-utils openbox clang libclang-rt-14-dev)
# What test.sh --quick needs on top of the build: GoogleTest, Python for the target list and the
# mutant list's check, and a private session bus for the search provider's tests.
TALLYWICK_QUICK_PACKAGES=(libgtest-dev libgmock-dev python3 dbus-daemon)
TALLYWICK_TEST_PACKAGES+=("${TALLYWICK_QUICK_PACKAGES[@]}")
# The AT-SPI test: a session bus, the accessibility bus and registry, and Python's AT-SPI client.
TALLYWICK_TEST_PACKAGES+=(dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi)
# The translated window: Qt's own translations of its dialogs, and fonts for Chinese, Japanese,
# Korean, Arabic and Hebrew.
TALLYWICK_TEST_PACKAGES+=(qt6-translations-l10n fonts-noto-cjk fonts-noto-core)
# The search provider's tests: a private session bus, and gdbus to call the installed provider.
TALLYWICK_TEST_PACKAGES+=(libglib2.0-bin)
# CPack's .deb reads the binary's dependencies with dpkg-shlibdeps, which needs file.
TALLYWICK_PACKAGE_PACKAGES=(dpkg-dev file)
# The look on a real X server: xrdb sets Xft.dpi, Qt's GTK platform theme brings a GTK
# desktop's dark palette, and xsettingsd switches the desktop's theme while the program runs.
TALLYWICK_TEST_PACKAGES+=(x11-xserver-utils qt6-gtk-platformtheme xsettingsd)
# The packaging tests: validators, lintian, and keys for the installed program under Xvfb.
TALLYWICK_TEST_PACKAGES+=("${TALLYWICK_PACKAGE_PACKAGES[@]}" desktop-file-utils appstream lintian xdotool)
# The paste tests: a real owner of the X clipboard and of the X selection.
TALLYWICK_TEST_PACKAGES+=(xclip)
# The start-failure test reaches a dead Wayland display through Qt's Wayland plugin; the Wayland
# test runs the window on a headless sway, takes pictures with grim, types with wtype and fills
# the clipboard with wl-clipboard.
TALLYWICK_TEST_PACKAGES+=(qt6-wayland sway grim wtype wl-clipboard)
# The benchmark and the two peer libraries that it measures the engine against.
TALLYWICK_BENCH_PACKAGES=(libbenchmark-dev libmuparser-dev libqalculate-dev pkg-config)
# bench/calc/run: the peers that tallywick-calc is timed against, and a virtual display for
# GNOME Calculator.
TALLYWICK_CALC_BENCH_PACKAGES=(qalc bc gnome-calculator xvfb)
# bench/window/startup: the start-up tool (Xlib, XDamage) on an X server of its own, Google Benchmark,
# and callgrind for instruction counts.
TALLYWICK_WINDOW_BENCH_PACKAGES=(xvfb x11-utils libx11-dev libxdamage-dev libxfixes-dev libbenchmark-dev valgrind)
# tools/gnome-shell and bench/gnome: a headless GNOME Shell with Xwayland on a private bus
# (gdbus, gsettings), galculator beside the window, and bc for the bench's ratios.
TALLYWICK_GNOME_PACKAGES=(gnome-shell xwayland qt6-wayland galculator dbus-daemon libglib2.0-bin python3 bc)
# tools/mutate.sh, the mutation pass over the engine's and text helpers' tests.
TALLYWICK_MUTATE_PACKAGES=(python3 git)
# The formatter whose output the test command checks.
TALLYWICK_FORMAT_PACKAGES=(clang-format-14)
# scripts/run.sh --virtual: a virtual X server for the program (Xvfb, and xauth for its cookie).
TALLYWICK_VIRTUAL_DISPLAY_PACKAGES=(xvfb xauth)

# Installs whichever of the named Debian packages are missing; a ready machine is not slowed down.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            # sudo resets the environment: apt's front end is handed over through env.
            sudo=(sudo env DEBIAN_FRONTEND=noninteractive)
        else
            echo "error: these packages are missing and installing them needs root: ${missing[*]}" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    # Another install on the machine holds dpkg's lock for a while: wait for it, do not fail.
    local wait_for_lock=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait_for_lock[@]}" update -q
    "${sudo[@]}" apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

tallywick_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}

tallywick_jobs() {
    nproc 2>/dev/null || echo 2
}

# The project's C++ sources, NUL-separated, relative to the root (run from the root).
tallywick_cpp_sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z -- '*.cpp' '*.h'
    else
        find engine text ui tools tests fuzz -name '*.cpp' -print0 -o -name '*.h' -print0
    fi
}

# The time of the last commit, so that every build of one source stamps its files alike; outside
# a git checkout, the date of the newest entry in the changelog.
tallywick_source_date() {
    local root=$1
    if [ -e "$root/.git" ] && git -C "$root" log -1 --format=%ct 2>/dev/null; then
        return 0
    fi
    date -d "$(sed -n 's/^ -- .*>  //p' "$root/packaging/changelog" | head -n 1)" +%s
}

# Everything that a package build of the tree at ROOT reads, as text: the digest of every file of
# the tree (tracked, or untracked and not ignored), the source date, the build flags, and the
# versions of the compiler, CMake, Qt and the packaging tools. Two builds of the same inputs give
# the same bytes, which tests/packaging/deb_test.sh checks whenever they change.
tallywick_deb_inputs() {
    local root=$1
    echo "date ${SOURCE_DATE_EPOCH:-$(tallywick_source_date "$root")}"
    (
        cd "$root"
        if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files -z --cached --others --exclude-standard
        else
            find . \( -name 'build*' -o -name out \) -prune -o -type f -print0
        fi | while IFS= read -r -d '' file; do
            [ -f "$file" ] && printf '%s\0' "$file"
        done | xargs -0 sha256sum --
    )
    dpkg-buildflags --export=sh
    g++ --version | head -n 1
    dpkg-query -W "${TALLYWICK_BUILD_PACKAGES[@]}" "${TALLYWICK_PACKAGE_PACKAGES[@]}" \
        libc6-dev libstdc++-12-dev qt6-base-dev-tools binutils 2>/dev/null || true
}

# Builds the program from the tree at ROOT in the folder BUILD, a release build with Debian's
# hardening flags, and packs it into OUT/tallywick_<version>_<arch>.deb. No time of the build and
# no path of ROOT or BUILD reaches the package, so two builds of one tree give the same bytes.
tallywick_build_deb() {
    local root=$1 build=$2 out=$3
    export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(tallywick_source_date "$root")}
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    # The debug information, gone after stripping, still decides the linker's build id: the
    # folders it names are mapped to ".".
    local maps="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=."
    rm -rf "$build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYWICK_BUILD_TESTS=OFF \
        -DTALLYWICK_BUILD_TOOLS=OFF \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $maps" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    cmake --build "$build" -j "$(tallywick_jobs)"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$build/cpack.log" 2>&1 || {
        cat "$build/cpack.log" >&2
        return 1
    }
    rm -rf "$out/_CPack_Packages"
}
