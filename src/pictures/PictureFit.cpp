#include "pictures/PictureFit.h"

#include "theme/ThemeLayout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A frame is 3t wide and 4t high.
constexpr double MinFrameUnit = 8; // 24x32 picture pixels: a tenth of the screen

double MaxFrameUnit(QSize picture)
{
    return std::min(picture.width() / 3.0, picture.height() / 4.0);
}

QRectF FrameAround(QPointF centre, double unit, QSize picture)
{
    QRectF frame(0, 0, 3 * unit, 4 * unit);
    frame.moveCenter(centre);
    frame.moveLeft(std::clamp(frame.left(), 0.0, std::max(0.0, picture.width() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), 0.0, std::max(0.0, picture.height() - frame.height())));
    return frame;
}

// The frame in whole pixels, at least one, inside the picture.
QRect PixelRect(const QRectF& frame, QSize picture)
{
    const int left = std::clamp(int(std::lround(frame.left())), 0, picture.width() - 1);
    const int top = std::clamp(int(std::lround(frame.top())), 0, picture.height() - 1);
    const int right = std::clamp(int(std::lround(frame.right())), left + 1, picture.width());
    const int bottom = std::clamp(int(std::lround(frame.bottom())), top + 1, picture.height());
    return QRect(left, top, right - left, bottom - top);
}

// Qt's smooth scaling works on these two formats without converting first.
QImage ScalableFormat(const QImage& picture)
{
    if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied)
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

// A part of a 32-bit picture, sharing its pixels; valid while the picture lives.
QImage PartOf(const QImage& picture, const QRect& part)
{
    const uchar* first = picture.constBits() + qsizetype(part.y()) * picture.bytesPerLine() + qsizetype(part.x()) * 4;
    return QImage(first, part.width(), part.height(), picture.bytesPerLine(), picture.format());
}

QImage Scaled(const QImage& picture, QSize size)
{
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QRectF DefaultFrame(QSize picture)
{
    if (picture.isEmpty())
        return QRectF();
    return FrameAround(QRectF(QPointF(0, 0), QSizeF(picture)).center(), MaxFrameUnit(picture), picture);
}

QRectF ConstrainedFrame(const QRectF& frame, QSize picture)
{
    if (picture.isEmpty())
        return QRectF();
    const double largest = MaxFrameUnit(picture);
    const double unit = std::clamp(frame.height() / 4, std::min(largest, MinFrameUnit), largest);
    return FrameAround(frame.center(), unit, picture);
}

QRectF MovedFrame(const QRectF& frame, QPointF offset, QSize picture)
{
    return ConstrainedFrame(frame.translated(offset), picture);
}

QRectF ScaledFrame(const QRectF& frame, double factor, QSize picture)
{
    QRectF scaled(0, 0, frame.width() * factor, frame.height() * factor);
    scaled.moveCenter(frame.center());
    return ConstrainedFrame(scaled, picture);
}

QImage FitPicture(const QImage& picture, const FitSettings& settings)
{
    const QSize screen = ThemeLayout::PictureSize;
    if (picture.isNull() || picture.size().isEmpty()) {
        QImage empty(screen, QImage::Format_RGB32);
        empty.fill(settings.background);
        return ReducedToRgb565(empty, settings.dither);
    }
    const QImage source = ScalableFormat(picture);
    QImage fitted;
    switch (settings.mode) {
    case FitMode::Fill: {
        const QRectF frame =
            settings.frame.isEmpty() ? DefaultFrame(source.size()) : ConstrainedFrame(settings.frame, source.size());
        fitted = Flattened(Scaled(PartOf(source, PixelRect(frame, source.size())), screen), settings.background);
        break;
    }
    case FitMode::Stretch:
        fitted = Flattened(Scaled(source, screen), settings.background);
        break;
    case FitMode::Fit: {
        const QSize size = source.size().scaled(screen, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        fitted = QImage(screen, QImage::Format_RGB32);
        fitted.fill(settings.background);
        QPainter painter(&fitted);
        painter.drawImage(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
                          Scaled(source, size));
        break;
    }
    }
    return ReducedToRgb565(fitted, settings.dither);
}

QImage Flattened(const QImage& picture, QRgb background)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(background);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

namespace {

// One component reduced to the levels a slot holds (multiples of 8 for red and blue, of 4 for
// green, up to 248 and 252), the nearest level to the value.
template <int Step> int NearestLevel(int value)
{
    constexpr int Top = 256 - Step;
    return std::min(Top, (value + Step / 2) / Step * Step);
}

// Floyd-Steinberg: 7/16 of a pixel's error to the right, 3/16, 5/16 and 1/16 to the row below.
// Errors are kept in sixteenths, per component, for this row and the next, with a pixel of
// room at either end.
void Diffuse(QImage& picture)
{
    const int width = picture.width();
    std::vector<int> thisRow(3 * (width + 2), 0);
    std::vector<int> nextRow(3 * (width + 2), 0);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::fill(nextRow.begin(), nextRow.end(), 0);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const int original[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            int level[3];
            for (int c = 0; c < 3; ++c) {
                const int at = 3 * (x + 1) + c;
                const int wanted = std::clamp(original[c] + ((thisRow[at] + 8) >> 4), 0, 255);
                level[c] = c == 1 ? NearestLevel<4>(wanted) : NearestLevel<8>(wanted);
                const int error = wanted - level[c];
                thisRow[at + 3] += 7 * error;
                nextRow[at - 3] += 3 * error;
                nextRow[at] += 5 * error;
                nextRow[at + 3] += error;
            }
            line[x] = qRgb(level[0], level[1], level[2]);
        }
        std::swap(thisRow, nextRow);
    }
}

} // namespace

QImage ReducedToRgb565(const QImage& picture, bool dither)
{
    QImage reduced = picture.convertToFormat(QImage::Format_RGB32);
    if (dither) {
        Diffuse(reduced);
        return reduced;
    }
    for (int y = 0; y < reduced.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        for (int x = 0; x < reduced.width(); ++x)
            line[x] &= 0xFFF8FCF8u; // the top 5, 6 and 5 bits of red, green and blue
    }
    return reduced;
}
