#pragma once

#include "pictures/PictureFit.h"
#include "theme/ThemeLayout.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Picture files of any format that the installed Qt image plugins read, recognised by their
// content, as the fitted import takes them.

// Larger pictures are refused before their pixels are decoded.
constexpr qint64 MaxPicturePixels = 100'000'000;

struct AnyPicture
{
    QSize size; // the picture's size as the file gives it, turned as its orientation says
    QImage image; // turned upright and in sRGB: Format_RGB32, or Format_ARGB32_Premultiplied when
                  // it has transparency; a large picture reduced (see below). Null when refused.
    QString refusal; // why the picture is not taken (no pixels, or too many); empty when it is
};

// Decodes a picture file's content: its orientation (EXIF and the like) applied, its colour profile
// converted to sRGB, transparency kept. A JPEG goes to libjpeg with the same settings as the
// BMP/JPEG import, at the smallest of its scales 1/8, 1/4, 1/2, 1/1 that still covers `cover`
// (turned with the picture); a picture of another format is reduced alike, by area averaging, so
// that fitting it stays quick. A BMP is checked to hold all the pixel data its header promises.
// The size is tested from the header before any pixel buffer is made.
// Throws PictureDecodeError with the reason when the content is no picture or cannot be decoded.
[[nodiscard]] AnyPicture DecodeAnyPicture(const QByteArray& content, QSize cover = ThemeLayout::PictureSize);

// The same for a file. Throws PlatformError: a file that cannot be read, or one that is no picture or
// cannot be decoded, named with the reason (CannotDecodePictureText).
[[nodiscard]] AnyPicture ReadAnyPicture(const QString& path, QSize cover = ThemeLayout::PictureSize);

// Whether the file's first bytes are those of a picture format that can be read.
[[nodiscard]] bool IsPictureFile(const QString& path);

// The file name suffixes of the formats that can be read, lower case ("bmp", "jpeg", "jpg", ...).
[[nodiscard]] QStringList PictureFileSuffixes();

// The picture as the theme takes it: exactly 240x320 as it is, laid over the settings' background
// colour where it is transparent; any other size fitted by the settings (FitPicture).
[[nodiscard]] QImage ScreenPicture(const AnyPicture& picture, const FitSettings& settings);
