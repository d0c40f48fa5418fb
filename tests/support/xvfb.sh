# Shared by the tests that need a real X server: source it, do not run it.
# The caller defines fail() and a scratch folder $work.

# Starts Xvfb on a free display with the given screen and extra options, and exports DISPLAY;
# sets xvfb_pid so that the caller can stop it.
start_xvfb() {
    local screen=$1
    shift
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb named no display"
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}
