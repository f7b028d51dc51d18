#pragma once

class TMainForm;
class TerminationSignals;

// The roads out that the user does not take through the window. SIGTERM, SIGHUP and SIGINT close the
// window as the user does, after any open dialog is cancelled: the open theme's copy is kept before
// the window fades, and the program ends with status 0. The desktop session's end keeps the copy and
// leaves the window open, since the session may yet be cancelled. The watcher belongs to the window.
TerminationSignals* CloseOnTermination(TMainForm* window);
