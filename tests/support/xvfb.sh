# Shared by the tests that need a real X server: source it, do not run it.
# The caller sources shell.sh (for fail()) first. Sourcing this makes the scratch folder $work
# and clears xvfb_pid and pid, which the caller's cleanup stops and removes.
#
# The server is the test's alone, also on a machine where other jobs start X servers of their
# own in mount namespaces that hide their lock files from ours: such a job's clients reach a
# server through the abstract socket of its display number, which every namespace shares.
# - A cookie in a private XAUTHORITY: the server refuses every client but the test's.
# - -noreset: when its last client leaves, the server does not reset, which would drop a client
#   still connecting and clear the root window's properties.
# - Its display number comes from the server itself (-displayfd), which skips numbers in use.
# - The waits are bounded by time, not by a count of tries, and generously.

work=$(mktemp -d)
# A home and XDG folders of the test's own: what it starts (openbox, the accessibility bus, Qt,
# the desktop's tools) keeps its caches and settings there, out of the real home.
export HOME=$work/home XDG_CACHE_HOME=$work/home/.cache XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_STATE_HOME=$work/home/.local/state
mkdir -p "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
xvfb_pid=""
pid=""

# Seconds that a wait for the server allows.
xvfb_wait_limit=60

# Starts Xvfb on a free display with the given screen and extra options; exports DISPLAY,
# XAUTHORITY and a private XDG_RUNTIME_DIR, sets xvfb_display to the number and xvfb_pid so that
# the caller can stop it, and returns once a client of the test can connect.
start_xvfb() {
    local screen=$1
    shift
    local cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    export XAUTHORITY=$work/xauthority
    : >"$XAUTHORITY"
    # The server takes every cookie in its file, whatever display the entry names.
    xauth -q -f "$XAUTHORITY" add :0 . "$cookie" || fail "xauth could not write $XAUTHORITY"
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$XAUTHORITY" "$@" \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    local deadline=$((SECONDS + xvfb_wait_limit))
    until [ -s "$work/display" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb named no display within ${xvfb_wait_limit} s"
        sleep 0.05
    done
    xvfb_display=$(tr -d '[:space:]' <"$work/display")
    xauth -q -f "$XAUTHORITY" add ":$xvfb_display" . "$cookie" ||
        fail "xauth could not add :$xvfb_display to $XAUTHORITY"
    export DISPLAY=":$xvfb_display"
    use_private_runtime_dir
    until timeout 10 xdpyinfo >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || xvfb_refused
        sleep 0.1
    done
}

# Fails the test because its own server did not take a client: says whether it is still running.
xvfb_refused() {
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        fail "the test's Xvfb on :$xvfb_display refused the connection${1:+: $1}"
    fi
    fail "the test's Xvfb on :$xvfb_display has ended${1:+ ($1)}: $(cat "$work/xvfb.log")"
}

# Fails the test when its own server does not take a client now: a check to make before blaming
# the program for a window that did not appear.
xvfb_check() {
    timeout 10 xdpyinfo >/dev/null 2>&1 || xvfb_refused "$@"
}

# A private runtime folder (mode 0700) as a desktop session gives one, so that the program's Qt
# has nothing to say about a missing XDG_RUNTIME_DIR.
use_private_runtime_dir() {
    mkdir -p "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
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

# Every call a test makes to the X server is bounded, so a stuck one fails the test instead of
# hanging it; the bound is generous, since a loaded machine answers slowly.
xprop() { timeout 30 xprop "$@"; }
xwininfo() { timeout 30 xwininfo "$@"; }
xdotool() { timeout 30 xdotool "$@"; }
xrdb() { timeout 30 xrdb "$@"; }

# Waits up to a minute for the program whose pid is given, its error output in
# $work/program.log, to show a viewable window named Tallywick; sets info (what xwininfo says of
# it) and id. Fails the test when the program ends first or no window shows, and blames the
# test's own server when that is what refused.
wait_for_window() {
    local program_pid=$1 deadline=$((SECONDS + 60))
    until info=$(xwininfo -name Tallywick 2>/dev/null) && grep -q "IsViewable" <<<"$info"; do
        info=""
        if ! kill -0 "$program_pid" 2>/dev/null; then
            ! grep -q -e "no display is available" -e "display \".*\" cannot be reached" -e "did not accept this program" "$work/program.log" ||
                xvfb_refused "the program could not connect"
            fail "the program ended before its window appeared: $(cat "$work/program.log")"
        fi
        [ "$SECONDS" -lt "$deadline" ] ||
            { xvfb_check; fail "no viewable window named Tallywick appeared within 60 s"; }
        sleep 0.05
    done
    id=$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
}
