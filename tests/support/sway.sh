# Shared by the tests that need a real Wayland compositor: source it, do not run it.
# The caller sources shell.sh (for fail()) first. Sourcing this makes the scratch folder $work
# and clears sway_pid and pid, which the caller's cleanup stops (stop_sway) and removes.
#
# sway runs headless with the CPU renderer and no Xwayland, so a window it shows is a native
# Wayland client. sway refuses to run as root: under root it runs as nobody, in a folder of its
# own, and the test's own clients reach it through the absolute path of its socket.

work=$(mktemp -d)
chmod 755 "$work"
sway_pid=""
pid=""
sway_wait_limit=60

# What runs a command as the compositor's user.
sway_user=()
[ "$(id -u)" -ne 0 ] || sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# Starts sway on one headless output of the given mode (WxH) and scale; exports WAYLAND_DISPLAY,
# SWAYSOCK and a private XDG_RUNTIME_DIR for the test's clients, and returns once sway answers.
start_sway() {
    local mode=$1 scale=${2:-1}
    mkdir -p "$work/sway/runtime"
    chmod 700 "$work/sway/runtime"
    cat >"$work/sway/config" <<CONFIG
output HEADLESS-1 mode $mode scale $scale position 0 0 bg #3a3a3a solid_color
xwayland disable
default_border normal
default_floating_border normal
seat * hide_cursor 100
focus_follows_mouse no
CONFIG
    [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$work/sway"
    "${sway_user[@]}" env -i PATH="$PATH" HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway/runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$work/sway/config" >"$work/sway.log" 2>&1 &
    sway_pid=$!
    local deadline=$((SECONDS + sway_wait_limit))
    until SWAYSOCK=$(ls "$work/sway/runtime"/sway-ipc.*.sock 2>/dev/null) &&
        swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1; do
        kill -0 "$sway_pid" 2>/dev/null || fail "sway did not start: $(cat "$work/sway.log")"
        [ "$SECONDS" -lt "$deadline" ] || fail "sway did not answer within ${sway_wait_limit} s"
        sleep 0.1
    done
    export SWAYSOCK
    WAYLAND_DISPLAY=$(ls -d "$work/sway/runtime"/wayland-* | grep -v '\.lock$' | head -n 1)
    export WAYLAND_DISPLAY
    unset DISPLAY
    mkdir -p "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
}

stop_sway() {
    stop "$sway_pid"
    sway_pid=""
}

# Ends a process of ours, forcibly when it does not end within five seconds.
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    for _ in $(seq 1 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Every call to the compositor is bounded, so a stuck one fails the test instead of hanging it.
for tool in swaymsg grim wtype wl-copy wl-paste; do
    eval "$tool() { timeout 30 $(type -P "$tool" || echo "$tool") \"\$@\"; }"
done

# Sets the output's scale or mode while clients run: sway_output scale 2, sway_output mode 320x240.
sway_output() {
    swaymsg output HEADLESS-1 "$@" >/dev/null || fail "sway did not take output $*"
}

# What sway knows of the window of the given application id, one line: its shell (xdg_shell or
# xwayland), whether it floats, its content's place and size in logical pixels, and its frame's
# top (title bar included). Empty when no such window is mapped.
window_facts() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node, floating=False):
    if node.get("app_id") == sys.argv[1] and node.get("pid"):
        r, w, d = node["rect"], node["window_rect"], node.get("deco_rect", {})
        print(node.get("shell"), "floating" if floating else "tiled",
              r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], r["y"] - d.get("height", 0))
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)
walk(json.load(sys.stdin))' "$1"
}

# Waits up to a minute for the program whose pid is given, its error output in
# $work/program.log, to map its window; sets facts (what window_facts says).
wait_for_wayland_window() {
    local program_pid=$1 app_id=$2 deadline=$((SECONDS + 60))
    until facts=$(window_facts "$app_id") && [ -n "$facts" ]; do
        kill -0 "$program_pid" 2>/dev/null ||
            fail "the program ended before its window appeared: $(cat "$work/program.log")"
        [ "$SECONDS" -lt "$deadline" ] || fail "no window of $app_id appeared within 60 s"
        sleep 0.05
    done
}

# Saves the client area of the window in facts, in the output's device pixels, as a PNG.
shoot_window() {
    local x y w h
    read -r _ _ x y w h _ <<<"$facts"
    grim -g "$x,$y ${w}x$h" "$1" || fail "grim could not take $1"
}
