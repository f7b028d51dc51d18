#include "pictures/AnyPicture.h"

#include "base/PlatformError.h"
#include "pictures/BmpPicture.h"
#include "pictures/JpegPicture.h"
#include "pictures/PictureImport.h"
#include "theme/ThemeLayout.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QTransform>

namespace {

QString Refusal(QSize size)
{
    if (size.isEmpty())
        return QCoreApplication::translate("AnyPicture", "В картинке нет ни одной точки: её размеры %1x%2.")
            .arg(size.width())
            .arg(size.height());
    if (qint64(size.width()) * size.height() > MaxPicturePixels)
        return QCoreApplication::translate(
                   "AnyPicture", "Картинка %1x%2 слишком велика: открываются картинки не больше 100 мегапикселей.")
            .arg(size.width())
            .arg(size.height());
    return QString();
}

// Qt's readers refuse images above a global allocation limit (128 MB unless raised). For one read
// it is raised to what the largest picture taken needs at 8 bytes a pixel, and then put back.
class AllocationLimit
{
public:
    AllocationLimit()
        : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(int(MaxPicturePixels * 8 / (1024 * 1024) + 1));
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_previous;
};

bool TurnsQuarter(QImageIOHandler::Transformations transformation)
{
    return transformation & QImageIOHandler::TransformationRotate90;
}

// As Qt's readers apply an orientation: mirrored and flipped first, then turned a quarter clockwise.
QImage Oriented(const QImage& image, QImageIOHandler::Transformations transformation)
{
    QImage turned = image.mirrored(transformation & QImageIOHandler::TransformationMirror,
                                   transformation & QImageIOHandler::TransformationFlip);
    if (TurnsQuarter(transformation))
        turned = turned.transformed(QTransform().rotate(90));
    return turned;
}

// The picture in sRGB, 8 bits per component, premultiplied where it has transparency.
QImage Normalised(const QImage& image)
{
    const bool alpha = image.hasAlphaChannel();
    QImage normal = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QColorSpace space = normal.colorSpace();
    if (space.isValid() && space != QColorSpace(QColorSpace::SRgb))
        normal.convertToColorSpace(QColorSpace::SRgb);
    normal.setColorSpace(QColorSpace());
    return alpha ? normal.convertToFormat(QImage::Format_ARGB32_Premultiplied) : normal;
}

AnyPicture DecodeJpeg(const QByteArray& content, QImageIOHandler::Transformations transformation, QSize cover)
{
    JpegDecoder jpeg(content);
    AnyPicture picture;
    picture.size = TurnsQuarter(transformation) ? jpeg.Size().transposed() : jpeg.Size();
    picture.refusal = Refusal(picture.size);
    if (!picture.refusal.isEmpty())
        return picture;
    const QByteArray profile = jpeg.IccProfile(); // before decoding, which lets go of the markers
    QImage image = jpeg.Decode(TurnsQuarter(transformation) ? cover.transposed() : cover);
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    picture.image = Normalised(Oriented(image, transformation));
    return picture;
}

// As libjpeg's DCT scaling does for a JPEG: reduced to the smallest of 1/8, 1/4 and 1/2 of its size
// that still covers `cover`, each pixel the average of the area it stands for.
QImage Reduced(const QImage& image, QSize cover)
{
    for (const int denominator : {8, 4, 2}) {
        const QSize size((image.width() + denominator - 1) / denominator,
                         (image.height() + denominator - 1) / denominator);
        if (size.width() >= cover.width() && size.height() >= cover.height())
            return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

AnyPicture DecodeBmp(const QByteArray& content, QSize cover)
{
    AnyPicture picture;
    picture.size = BmpSize(content);
    picture.refusal = Refusal(picture.size);
    if (picture.refusal.isEmpty()) {
        AllocationLimit limit;
        picture.image = Reduced(Normalised(ReadBmpPixels(content)), cover);
    }
    return picture;
}

const QString NotAPictureText()
{
    return QCoreApplication::translate("AnyPicture", "Это не картинка известного формата.");
}

// Qt's SVG reader draws the picture's text through the font database, which only a GUI application
// has: without one (the command-line tool) the reader would end the program.
bool NeedsGuiApplication(const QByteArray& format)
{
    return format == "svg" || format == "svgz";
}

} // namespace

AnyPicture DecodeAnyPicture(const QByteArray& content, QSize cover)
{
    if (content.isEmpty())
        return {QSize(0, 0), QImage(), Refusal(QSize(0, 0))};
    QByteArray bytes = content; // shares the data; QBuffer wants a non-const array
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        throw PictureDecodeError(NotAPictureText());
    if (format == "jpeg")
        return DecodeJpeg(content, reader.transformation(), cover);
    if (format == "bmp")
        return DecodeBmp(content, cover);
    if (NeedsGuiApplication(format) && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw PictureDecodeError(
            QCoreApplication::translate("AnyPicture", "Векторные картинки (SVG) открываются только в окне редактора."));

    reader.setAutoTransform(true);
    AnyPicture picture;
    const QSize stored = reader.size(); // from the header; invalid when the format cannot tell
    if (stored.isValid()) {
        picture.size = TurnsQuarter(reader.transformation()) ? stored.transposed() : stored;
        picture.refusal = Refusal(picture.size);
        if (!picture.refusal.isEmpty())
            return picture;
    }
    QImage image;
    {
        AllocationLimit limit;
        image = reader.read();
    }
    if (image.isNull())
        throw PictureDecodeError(reader.errorString());
    picture.size = image.size();
    picture.refusal = Refusal(picture.size);
    if (picture.refusal.isEmpty())
        picture.image = Reduced(Normalised(image), cover);
    return picture;
}

AnyPicture ReadAnyPicture(const QString& path, QSize cover)
{
    return DecodePictureFile(path, [cover](const QByteArray& content) { return DecodeAnyPicture(content, cover); });
}

bool IsPictureFile(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return !reader.format().isEmpty();
}

QStringList PictureFileSuffixes()
{
    QStringList suffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    suffixes.removeDuplicates();
    return suffixes;
}

QImage ScreenPicture(const AnyPicture& picture, const FitSettings& settings)
{
    const QSize screen = ThemeLayout::PictureSize;
    if (picture.size == screen && picture.image.size() == screen)
        return Flattened(picture.image, settings.background);
    return FitPicture(picture.image, settings);
}
