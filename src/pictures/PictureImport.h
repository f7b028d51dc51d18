#pragma once

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Which reader a picture file goes to, by its extension compared case-sensitively:
// ".bmp" the BMP reader, ".jpg" and ".jpeg" the JPEG decoder, anything else (".BMP" too) none.
enum class PictureKind { None, Bmp, Jpeg };

[[nodiscard]] PictureKind PictureKindOf(const QString& fileName);

// A picture file as read: its size always, and its pixels only when the size is 240x320.
struct ImportedPicture
{
    QSize size;
    QImage image; // 240x320 Format_RGB32, top row first; null when the size is any other
    QString refusal {}; // WrongPictureSizeText when there are no pixels to take; empty when there are

    [[nodiscard]] bool HasPixels() const { return !image.isNull(); }
};

// A picture file's content that its decoder cannot make a picture of; the text is the reason, in
// the user's words.
class PictureDecodeError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// "Не удаётся прочитать картинку "<full path>". <reason>"
[[nodiscard]] QString CannotDecodePictureText(const QString& path, const QString& reason);

// Reads the picture file whole and returns what decode makes of its content. Throws PlatformError:
// a file that cannot be read, or a PictureDecodeError's reason with the file named
// (CannotDecodePictureText).
template <typename Decode> [[nodiscard]] auto DecodePictureFile(const QString& path, Decode&& decode)
{
    const QByteArray content = ReadWholeFile(path);
    try {
        return decode(content);
    } catch (const PictureDecodeError& error) {
        throw PlatformError(CannotDecodePictureText(path, error.Text()));
    }
}

// Reads the file whole and decodes it as the kind says (Bmp or Jpeg). The size comes from the
// file's header and is tested before any pixel buffer is made; an empty file is a picture of 0x0.
// Throws PlatformError when the file cannot be read or is not a valid picture of its kind; the
// latter names the file and the reason (CannotDecodePictureText).
[[nodiscard]] ImportedPicture ImportPicture(const QString& path, PictureKind kind);

// The same for a file's content already in memory; throws PictureDecodeError with the reason alone.
[[nodiscard]] ImportedPicture DecodePicture(const QByteArray& content, PictureKind kind);

[[nodiscard]] bool IsPictureSize(QSize size);

// The two-line refusal of a picture whose size is not 240x320.
[[nodiscard]] QString WrongPictureSizeText(QSize size);
