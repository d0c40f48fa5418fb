// Loaded only into the headless shell of tools/gnome-shell: never install it into a real session.
const { GLib, Meta } = imports.gi;
const Main = imports.ui.main;

function init() {
    let created = null;
    return {
        enable() {
            // Eval is the scripts' way to ask the shell what it shows.
            global.context.unsafe_mode = true;
            // The monotonic time, in microseconds, of each process's first window's first frame.
            global.tallywickFirstFrames = {};
            created = global.window_group.connect('actor-added', (group, actor) => {
                if (!(actor instanceof Meta.WindowActor))
                    return;
                actor.connect('first-frame', () => {
                    const pid = actor.meta_window.get_pid();
                    if (!(pid in global.tallywickFirstFrames))
                        global.tallywickFirstFrames[pid] = GLib.get_monotonic_time();
                });
            });
            Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
        },
        disable() {
            global.window_group.disconnect(created);
        },
    };
}
