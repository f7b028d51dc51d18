#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

// Fitting a picture of any size to the phone's 240x320 screen. The result is always what the
// theme will hold: every pixel an RGB565 value widened with zero low bits, so the view shows
// exactly the pixels that the write-back stores.

enum class FitMode {
    Fill, // the 3:4 frame is cut out of the picture and fills the screen
    Fit, // the whole picture, its proportions kept, margins in the background colour
    Stretch, // the whole picture, stretched to 240x320
};

struct FitSettings
{
    FitMode mode = FitMode::Fill;
    QRectF frame; // Fill only: the part of the picture shown, in its pixels; empty: DefaultFrame
    QRgb background = qRgb(0, 0, 0); // the margins of Fit, and what shows through transparent pixels
    bool dither = false; // Floyd-Steinberg error diffusion in place of cutting the low bits
};

// The 3:4 frame of a picture: the largest one, centred.
[[nodiscard]] QRectF DefaultFrame(QSize picture);

// The frame kept 3:4 about its centre, between 24x32 picture pixels (or the largest frame, when
// the picture is smaller) and the largest frame, and moved inside the picture.
[[nodiscard]] QRectF ConstrainedFrame(const QRectF& frame, QSize picture);

// The frame moved by the offset, staying inside the picture.
[[nodiscard]] QRectF MovedFrame(const QRectF& frame, QPointF offset, QSize picture);

// The frame scaled by the factor about its centre (above 1 larger), staying 3:4 and inside the picture.
[[nodiscard]] QRectF ScaledFrame(const QRectF& frame, double factor, QSize picture);

// The picture fitted to 240x320 as the settings say, transparency laid over the background colour:
// a Format_RGB32 picture of RGB565 colours. Reductions average the source area; enlargements
// interpolate. An empty picture gives the background.
[[nodiscard]] QImage FitPicture(const QImage& picture, const FitSettings& settings);

// The picture laid over an opaque colour: Format_RGB32. An opaque picture is returned as it is
// (converted to Format_RGB32).
[[nodiscard]] QImage Flattened(const QImage& picture, QRgb background);

// Each pixel reduced to the RGB565 colour the theme would hold, widened with zero low bits:
// by cutting the low bits (as the write-back does), or with Floyd-Steinberg error diffusion to the
// nearest of those colours. Format_RGB32 in, Format_RGB32 out.
[[nodiscard]] QImage ReducedToRgb565(const QImage& picture, bool dither);
