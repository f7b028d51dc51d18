#pragma once

class ActivationServer;
class TMainForm;

// Opens the activation channel that a second start of the editor notifies, and brings the window to
// the front on each notification; a theme handed over is opened through LoadTheme once the window is
// in front, as the window's own command line would be. Made after the window, whatever its creation
// met, so that a later start always reaches it. The channel belongs to the window.
ActivationServer* ListenForActivation(TMainForm* window);
