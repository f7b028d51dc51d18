#pragma once

class QWidget;

// The window's labels (the controls named lbl_...) keep their designed top-left corner and height
// and take the width their text needs: at once, and again whenever a text, font or style changes.
// The widths in the form were measured with the designer's font; ours differ.
void SizeLabelsToText(QWidget* window);
