#pragma once

// The windows are drawn for MS Sans Serif, which a Linux desktop lacks: the process asks for the
// installed font closest to its widths in its place. Called once, before the first window is made.
void SubstituteFormFont();
