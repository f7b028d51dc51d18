#pragma once

class QLabel;

// The label draws its picture with hard pixel edges at any scale: on a screen of more than one device
// pixel per pixel, Qt would blend neighbouring pixels of a picture it enlarges.
void DrawWithSharpPixels(QLabel* label);
