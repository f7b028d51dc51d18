#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Pictures written out as files, by the window and by the command-line tool alike.

enum class PictureFileFormat { Png, Bmp };

// The format's file name suffix, without the dot: "png", "bmp".
[[nodiscard]] QString PictureFileSuffix(PictureFileFormat format);
// The format whose suffix the text is, in lower case; nothing for any other text.
[[nodiscard]] std::optional<PictureFileFormat> PictureFileFormatOf(const QString& suffix);

// The name of the file that the picture list's entry gets when all pictures are saved:
// "01 - Обои меню.png". The number counts from 1 and has two digits, or as many as count needs.
// Characters that a file name cannot hold on the common file systems (/ \ : * ? " < > | and
// control characters) become "_"; blanks and dots at the ends are dropped, and a long description
// is cut so that the name stays within 255 bytes. Without a description the name is "01.png".
// The suffix is the format's.
[[nodiscard]] QString PictureFileName(int number, int count, const QString& description,
                                      PictureFileFormat format = PictureFileFormat::Png);

// Writes exactly the picture's pixels, without transparency: PNG, or BMP of 24 bits per pixel.
// The file is replaced only once it is written whole. Throws PlatformError naming the file.
void SavePictureFile(const QImage& picture, const QString& path, PictureFileFormat format);
