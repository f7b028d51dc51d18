/*
 * Turns a picture file, or its bytes, into an ImportedPicture. ImportPicture reads the file
 * through DecodePictureFile, which adds the path to a decoding error, and passes the content to
 * DecodePicture, where the kind picks the reader. A wrong size is no exception: it comes back as
 * the refusal text in the result.
 */
#include "pictures/PictureImport.h"

#include "base/Expects.h"
#include "base/PathText.h"
#include "base/PlatformError.h"
#include "pictures/BmpPicture.h"
#include "pictures/JpegPicture.h"
#include "theme/ThemeLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

PictureKind PictureKindOf(const QString& fileName)
{
    const QString extension = ExtensionOf(fileName);
    if (extension == u".bmp")
        return PictureKind::Bmp;
    if (extension == u".jpg" || extension == u".jpeg")
        return PictureKind::Jpeg;
    return PictureKind::None;
}

ImportedPicture ImportPicture(const QString& path, PictureKind kind)
{
    return DecodePictureFile(path, [kind](const QByteArray& content) { return DecodePicture(content, kind); });
}

QString CannotDecodePictureText(const QString& path, const QString& reason)
{
    // Both texts go into one arg call, so a "%2" inside the path is not taken for the reason's
    // place.
    return QCoreApplication::translate("PictureImport", "Не удаётся прочитать картинку \"%1\". %2")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
}

ImportedPicture DecodePicture(const QByteArray& content, PictureKind kind)
{
    // Callers must turn None away first; the choice below would send it to the JPEG reader.
    KORAVEL_EXPECTS(kind != PictureKind::None);
    ImportedPicture picture;
    if (content.isEmpty())
        picture.size = QSize(0, 0);
    else
        picture = kind == PictureKind::Bmp ? ReadBmpPicture(content) : ReadJpegPicture(content);
    if (!IsPictureSize(picture.size) || !picture.HasPixels())
        picture.refusal = WrongPictureSizeText(picture.size);
    return picture;
}

bool IsPictureSize(QSize size)
{
    return size == ThemeLayout::PictureSize;
}

QString WrongPictureSizeText(QSize size)
{
    return QCoreApplication::translate("PictureImport",
                                       "Размеры открываемой картинки недопустимы для загрузки в тему.\r\n"
                                       "Необходимо: 240x320, размеры открываемой картинки: %1x%2")
        .arg(size.width())
        .arg(size.height());
}
