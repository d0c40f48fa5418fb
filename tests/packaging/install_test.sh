#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop sees it: the layout, the
# desktop entry and the AppStream metainfo through their validators, the hicolor icons, the man
# page, and the installed program on an X server of its own. There F1 must hand the installed
# help page, in the desktop's language, to the desktop's opener, and a copy of the program
# without a page must say so in a box titled "Help". The search provider's service file, the
# shell's key file and the runner's metadata must name one bus name, one object path and the
# installed program, which a private session bus then starts from the installed service file.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR APP_ID VERSION BUS_NAME OBJECT_PATH
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
cmake=$1 build=$2 source=$3 id=$4 version=$5 bus_name=$6 object_path=$7

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
bus_pid=""
stop_program() {
    [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    pid=""
}
cleanup() {
    stop_program
    [ -n "$bus_pid" ] && { kill "$bus_pid" 2>/dev/null || true; wait "$bus_pid" 2>/dev/null || true; }
    [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"

echo "== layout"
sizes=(16 32 48 64 128 256)
expected=(
    bin/tallywick
    bin/tallywick-calc
    share/tallywick/help.htm
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man1/tallywick.1.gz
    share/man/man1/tallywick-calc.1.gz
    share/doc/tallywick/README.md
    share/doc/tallywick/copyright
    share/doc/tallywick/changelog.gz
    libexec/tallywick/tallywick-search-provider
    "share/dbus-1/services/$bus_name.service"
    "share/gnome-shell/search-providers/$id.search-provider.ini"
    "share/krunner/dbusplugins/$id.desktop"
)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
# Beside the English help page, one in each language that ui/help holds.
for page in "$source"/ui/help/help_*.htm; do
    expected+=("share/tallywick/${page##*/}")
done
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$want" ] || fail "installed files differ from the layout:
$(diff <(echo "$want") <(echo "$actual") || true)"
[ -x "$prefix/bin/tallywick" ] || fail "bin/tallywick is not executable"

echo "== desktop entry"
desktop=$prefix/share/applications/$id.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
for line in Type=Application Name=Tallywick GenericName=Calculator Exec=tallywick "Icon=$id" \
    "Categories=Utility;Calculator;" StartupNotify=true "StartupWMClass=$id"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
done
grep -q '^Comment=.' "$desktop" || fail "the desktop entry has no Comment"
grep -q '^Keywords=.*;$' "$desktop" || fail "the desktop entry has no Keywords"

echo "== AppStream metainfo"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
# Kept remarks, both about the id itself: the .example top-level domain of the web address is
# unknown to the validator, and the last part of the id is capitalised like the program's name.
# AppStream 0.16 does not know <developer> yet, which later versions read instead of
# <developer_name>; the metainfo carries both.
kept_remarks="cid-maybe-not-rdns cid-contains-uppercase-letter unknown-tag:developer"
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $report"
while read -r severity _ tag detail; do
    case "$severity" in [EWIP]:) ;; *) continue ;; esac
    [[ " $kept_remarks " == *" $tag "* || " $kept_remarks " == *" $tag:$detail "* ]] ||
        fail "appstreamcli remarks $severity $tag: $report"
done <<<"$report"
# A default build names no address that cannot resolve; a distributor's brings the screenshot.
if grep -q '<caption>' "$metainfo"; then
    caption=$(sed -n 's|.*<caption>\(.*\)</caption>.*|\1|p' "$metainfo")
    grep -qF "![$caption](docs/screenshot.png)" "$source/README.md" ||
        fail "the screenshot caption '$caption' is not the README's"
fi
! grep -q 'tallywick\.example' "$metainfo" || fail "the metainfo names an address that cannot resolve"
for fragment in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "<binary>tallywick</binary>" "<project_license>MIT</project_license>" \
    "<metadata_license>CC0-1.0</metadata_license>" "<dbus type=\"user\">$bus_name</dbus>" \
    '<control>keyboard</control>' '<control>pointing</control>' '<content_rating type="oars-1.1"/>' \
    '<color type="primary" scheme_preference="light">' '<color type="primary" scheme_preference="dark">'; do
    grep -qF "$fragment" "$metainfo" || fail "the metainfo lacks $fragment"
done
newest=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the newest release is '$newest', the project is $version"

echo "== icons"
for size in "${sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    # Width and height are the two big-endian 32-bit numbers from byte 16 of a PNG.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "the ${size}x${size} icon is ${width}x${height}"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

echo "== man page"
man_page=$(gzip -dc "$prefix/share/man/man1/tallywick.1.gz") || fail "the man page is not gzip"
for section in NAME SYNOPSIS DESCRIPTION KEYS FILES "SEE ALSO"; do
    grep -qE "^\.SH \"?$section\"?$" <<<"$man_page" || fail "the man page has no $section section"
done

calc_page=$(gzip -dc "$prefix/share/man/man1/tallywick-calc.1.gz") || fail "the calc man page is not gzip"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS DIAGNOSTICS "EXIT STATUS" "SEE ALSO"; do
    grep -qE "^\.SH \"?$section\"?$" <<<"$calc_page" || fail "the calc man page has no $section section"
done
[ "$("$prefix/bin/tallywick-calc" '2+3*sin(30)')" = 3.5 ] || fail "the installed tallywick-calc does not calculate"

echo "== the search provider"
# One key of a key file's group.
key() { sed -n "s/^$2=//p" "$1"; }
service=$prefix/share/dbus-1/services/$bus_name.service
shell=$prefix/share/gnome-shell/search-providers/$id.search-provider.ini
runner=$prefix/share/krunner/dbusplugins/$id.desktop
program=$prefix/libexec/tallywick/tallywick-search-provider
[ -x "$program" ] || fail "the provider is not executable"
[ "$(head -n 1 "$service")" = "[D-BUS Service]" ] || fail "the service file has no [D-BUS Service] group"
[ "$(head -n 1 "$shell")" = "[Shell Search Provider]" ] || fail "the key file has no [Shell Search Provider] group"
for pair in "$(key "$service" Name)=$bus_name" "$(key "$shell" BusName)=$bus_name" \
    "$(key "$runner" X-Plasma-DBusRunner-Service)=$bus_name" "$(key "$shell" ObjectPath)=$object_path" \
    "$(key "$runner" X-Plasma-DBusRunner-Path)=$object_path" "$(key "$service" Exec)=$program" \
    "$(key "$shell" DesktopId)=$id.desktop" "$(key "$shell" Version)=2" "$(key "$runner" X-Plasma-API)=DBus"; do
    [ "${pair%%=*}" = "${pair#*=}" ] || fail "the provider's files disagree: '${pair%%=*}' is not '${pair#*=}'"
done
# The runner's metadata is a desktop entry of the service type, which the validator knows.
report=$(desktop-file-validate "$runner" 2>&1) || fail "desktop-file-validate on the runner's metadata: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks on the runner's metadata: $report"
# A session bus whose service folder is the installed one starts the installed program.
printf '<busconfig><type>session</type><listen>unix:path=%s</listen><servicedir>%s</servicedir><policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>\n' \
    "$work/bus" "$prefix/share/dbus-1/services" >"$work/bus.conf"
dbus-daemon --nofork --config-file="$work/bus.conf" &
bus_pid=$!
for _ in $(seq 1 200); do [ -S "$work/bus" ] && break; sleep 0.05; done
answer=$(DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" timeout 30 gdbus call --session --dest "$bus_name" \
    --object-path "$object_path" --method org.gnome.Shell.SearchProvider2.GetInitialResultSet "['2+3*sin(30)']") ||
    fail "the bus could not start the installed provider"
[ "$answer" = "(['2+3*sin(30)'],)" ] || fail "the installed provider answered $answer"

echo "== the installed program"
# The opener that Qt's X11 platform calls for a local file; this one only writes down its URL.
mkdir -p "$work/opener" "$work/elsewhere"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$work/opened" >"$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"
export PATH="$work/opener:$PATH"

start_xvfb 1024x768x24

# Starts a program, with any NAME=VALUE after it in its environment, and waits for its window,
# whose id it leaves in $window.
start() {
    env -u QT_QPA_PLATFORM "${@:2}" "$1" 2>>"$work/program.log" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Tallywick$' |
        head -n 1) || {
        ! grep -q -e "no display is available" -e "display \".*\" cannot be reached" -e "did not accept this program" "$work/program.log" ||
            xvfb_refused "$1 could not connect"
        xvfb_check
        fail "no Tallywick window from $1: $(cat "$work/program.log")"
    }
}

# With no window manager, the window gets the keyboard only when it is given the focus.
press_f1() {
    timeout 30 xdotool windowfocus --sync "$window" key F1 || fail "could not press F1 in the window"
}

[[ "$prefix" =~ ^[A-Za-z0-9/._-]+$ ]] || fail "the prefix $prefix would need URL escapes"
# F1 on a desktop in a language, English and then Brazilian Portuguese, whose page Help opens.
for case in "help.htm LANGUAGE= LC_ALL=C" "help_pt_BR.htm LANGUAGE=pt_BR:pt LC_ALL=pt_BR.UTF-8"; do
    read -r name environment <<<"$case"
    : >"$work/opened"
    # shellcheck disable=SC2086 # the environment's words are its NAME=VALUE pairs
    start "$prefix/bin/tallywick" $environment
    wm_class=$(xprop -id "$window" WM_CLASS)
    [ "$wm_class" = "WM_CLASS(STRING) = \"tallywick\", \"$id\"" ] || fail "window class: $wm_class"
    press_f1
    deadline=$((SECONDS + 30))
    until [ -s "$work/opened" ] || [ "$SECONDS" -ge "$deadline" ]; do
        sleep 0.05
    done
    page="file://$prefix/share/tallywick/$name"
    [ "$(cat "$work/opened" 2>/dev/null)" = "$page" ] ||
        fail "F1 with $environment opened '$(cat "$work/opened" 2>/dev/null)', not $page"
    stop_program
done

# A copy away from the install finds no page, and says so.
: >"$work/opened"
cp "$prefix/bin/tallywick" "$work/elsewhere/tallywick"
start "$work/elsewhere/tallywick" LANGUAGE= LC_ALL=C
press_f1
timeout 30 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Help$' >/dev/null ||
    fail "the copy without a page showed no Help box"
[ ! -s "$work/opened" ] || fail "the copy handed something to the opener"
stop_program
echo "PASS"
