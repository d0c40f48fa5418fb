# A headless GNOME Shell on Wayland (with Xwayland) on a private session bus, for the tools and
# benches: source it, do not run it. GNOME Shell runs as nobody when this runs as root; its
# clients run as nobody too, since the session bus takes only its own user.
#   gnome_start [WxH]  gnome_client x11|wayland|auto COMMAND...  gnome_eval JS  gnome_shot FILE
#   gnome_stop
gnome_dir=$(mktemp -d)
chmod 755 "$gnome_dir"
gnome_pid=""
gnome_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
gnome_user=()
[ "$(id -u)" -ne 0 ] || gnome_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

gnome_start() {
    local monitor=${1:-1024x768}
    mkdir -p "$gnome_dir/home/.local/share/gnome-shell/extensions" "$gnome_dir/runtime"
    cp -r "$gnome_tools/harness@tallywick" "$gnome_dir/home/.local/share/gnome-shell/extensions/"
    chmod 700 "$gnome_dir/runtime"
    [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$gnome_dir"
    # Outside a login the shell would ask systemd's logind for its seat: as root, a mount space
    # of its own hides /run/systemd, so that the shell takes its stand-in. A private system bus
    # answers the shell's system services with nothing.
    local hide=()
    [ "$(id -u)" -ne 0 ] || hide=(unshare --mount --propagation private sh -c
        'mount -t tmpfs none /run/systemd 2>/dev/null; exec "$0" "$@"')
    cat >"$gnome_dir/start.sh" <<'START'
dbus-daemon --session --nofork --address="unix:path=$GNOME_DIR/system_bus" &
echo $! >"$GNOME_DIR/system_bus.pid"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$GNOME_DIR/system_bus"
exec dbus-run-session -- bash -c '
    echo "$DBUS_SESSION_BUS_ADDRESS" >"$GNOME_DIR/bus"
    gsettings set org.gnome.shell enabled-extensions "[\"harness@tallywick\"]"
    gsettings set org.gnome.desktop.screensaver lock-enabled false
    gsettings set org.gnome.desktop.notifications show-banners false
    exec gnome-shell --headless --wayland --virtual-monitor "$MONITOR" --wayland-display=wayland-gnome'
START
    "${hide[@]}" "${gnome_user[@]}" env -i PATH="$PATH" HOME="$gnome_dir/home" \
        XDG_RUNTIME_DIR="$gnome_dir/runtime" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
        GNOME_DIR="$gnome_dir" MONITOR="$monitor" bash "$gnome_dir/start.sh" \
        >"$gnome_dir/shell.log" 2>&1 &
    gnome_pid=$!
    local deadline=$((SECONDS + 90))
    until [ -s "$gnome_dir/bus" ] && [ "$(gnome_eval 'Main.layoutManager._startingUp === false && !Main.overview.visible' 2>/dev/null)" = "(true, 'true')" ]; do
        kill -0 "$gnome_pid" 2>/dev/null || { cat "$gnome_dir/shell.log" >&2; return 1; }
        [ "$SECONDS" -lt "$deadline" ] || { echo "GNOME Shell did not start within 90 s" >&2; return 1; }
        gnome_eval 'Main.overview.hide()' >/dev/null 2>&1 || true
        sleep 0.5
    done
}

gnome_env() {
    local auth
    auth=$(ls "$gnome_dir/runtime"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
    # Xwayland takes the first free X display number.
    local display
    display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$gnome_dir/shell.log" | head -n 1)
    echo XDG_RUNTIME_DIR="$gnome_dir/runtime" HOME="$gnome_dir/home" XDG_SESSION_TYPE=wayland \
        XDG_CURRENT_DESKTOP=GNOME DBUS_SESSION_BUS_ADDRESS="$(cat "$gnome_dir/bus")" \
        WAYLAND_DISPLAY=wayland-gnome DISPLAY="$display" XAUTHORITY="$auth"
}

# Starts a client in the session, in the background; sets gnome_client_pid.
gnome_client() {
    local mode=$1 platform=()
    shift
    case $mode in
    x11) platform=(QT_QPA_PLATFORM=xcb GDK_BACKEND=x11) ;;
    wayland) platform=(QT_QPA_PLATFORM=wayland GDK_BACKEND=wayland) ;;
    esac
    # shellcheck disable=SC2046
    "${gnome_user[@]}" env -i PATH="$PATH" $(gnome_env) "${platform[@]}" "$@" \
        >>"$gnome_dir/clients.log" 2>&1 &
    gnome_client_pid=$!
}

gnome_eval() {
    "${gnome_user[@]}" env DBUS_SESSION_BUS_ADDRESS="$(cat "$gnome_dir/bus")" timeout 30 \
        gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1"
}

gnome_gsettings() {
    "${gnome_user[@]}" env DBUS_SESSION_BUS_ADDRESS="$(cat "$gnome_dir/bus")" \
        HOME="$gnome_dir/home" XDG_RUNTIME_DIR="$gnome_dir/runtime" timeout 30 gsettings "$@"
}

# The whole screen through the shell's own screenshot interface, into FILE (a PNG).
gnome_shot() {
    local file=$gnome_dir/shot-$RANDOM.png
    "${gnome_user[@]}" env DBUS_SESSION_BUS_ADDRESS="$(cat "$gnome_dir/bus")" timeout 30 \
        gdbus call --session --dest org.gnome.Shell.Screenshot \
        --object-path /org/gnome/Shell/Screenshot --method org.gnome.Shell.Screenshot.Screenshot \
        false false "$file" >/dev/null && cp "$file" "$1"
}

gnome_stop() {
    [ -n "$gnome_pid" ] || return 0
    gnome_eval 'global.context.terminate(); 1' >/dev/null 2>&1 || true
    for _ in $(seq 1 50); do
        kill -0 "$gnome_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$gnome_pid" 2>/dev/null || true
    wait "$gnome_pid" 2>/dev/null || true
    [ ! -s "$gnome_dir/system_bus.pid" ] || kill "$(cat "$gnome_dir/system_bus.pid")" 2>/dev/null || true
    gnome_pid=""
}
