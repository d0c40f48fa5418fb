#pragma once

class QWidget;

namespace tallywick {

// Keeps the shown window sharp when its screen's scale changes while it runs. Qt 6.4's Wayland
// plugin takes an output's scale only when a surface enters the output: after a live change the
// window goes on painting buffers of the old scale, which the compositor blurs to the new size.
// On Wayland the window's platform window is then made anew, at the screen's new scale.
void FollowScaleChanges(QWidget* window);

} // namespace tallywick
