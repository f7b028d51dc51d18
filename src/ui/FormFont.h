#pragma once

// The windows are drawn for MS Sans Serif. Debian's fonts-wine holds an outline font of that name
// and of its widths, which fontconfig does not list; it is added to the process's fonts when
// present, and otherwise the installed font closest to its widths stands in. Called once, before
// the first window is made.
void SubstituteFormFont();
