#pragma once

// The windows are drawn for MS Sans Serif, which a Linux desktop lacks. Its successor Tahoma, of
// nearly its widths, comes with Debian's fonts-wine (outside fontconfig's folders): it is added to the
// process's fonts and stands in for MS Sans Serif when present, and DejaVu Sans Condensed otherwise.
// Called once, before the first window is made.
void SubstituteFormFont();
