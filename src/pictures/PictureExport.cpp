/*
 * Names exported pictures and writes them to disk. A file name joins a zero-padded number to a
 * description that has been cleaned, trimmed and cut to length; a picture is encoded in memory
 * first and then handed to WriteFileAtomically. Naming, parsing and writing all go through
 * PictureFileSuffix, whose text is also the format name given to QImageWriter, so a suffix must be
 * one that Qt's writer knows.
 */
#include "pictures/PictureExport.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

constexpr qsizetype MaxFileNameBytes = 255; // Linux, and the common file systems elsewhere

bool IsForbidden(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c);
}

// Cut at whole characters so that the text's UTF-8 fits into the bytes.
QString CutToBytes(const QString& text, qsizetype bytes)
{
    QString cut = text;
    // A surrogate pair goes as a whole, since half of one is not valid text.
    while (!cut.isEmpty() && cut.toUtf8().size() > bytes)
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    return cut;
}

QString TrimmedEnds(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && (text[first].isSpace() || text[first] == u'.'))
        ++first;
    while (last > first && (text[last - 1].isSpace() || text[last - 1] == u'.'))
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString PictureFileSuffix(PictureFileFormat format)
{
    return format == PictureFileFormat::Bmp ? QStringLiteral("bmp") : QStringLiteral("png");
}

std::optional<PictureFileFormat> PictureFileFormatOf(const QString& suffix)
{
    // Searching through PictureFileSuffix keeps both directions in step; a new format must be
    // added to this list too.
    for (const PictureFileFormat format : {PictureFileFormat::Png, PictureFileFormat::Bmp}) {
        if (suffix == PictureFileSuffix(format))
            return format;
    }
    return std::nullopt;
}

QString PictureFileName(int number, int count, const QString& description, PictureFileFormat format)
{
    // The larger of the two sets the width: number 7 of 120 becomes "007", and number 120 with a
    // count of 50 still gets three digits.
    const int digits = std::max<int>(2, QString::number(std::max(count, number)).size());
    const QString numberText = QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
    const QString extension = u'.' + PictureFileSuffix(format);

    QString name;
    name.reserve(description.size());
    for (const QChar c : description)
        name += IsForbidden(c) ? QChar(u'_') : c;
    name = TrimmedEnds(name);
    if (name.isEmpty())
        return numberText + extension;
    const QString separator = QStringLiteral(" - ");
    // With "01" and ".png" the fixed part takes 2 + 3 + 4 = 9 bytes, leaving 246: 123 Cyrillic
    // letters of two bytes each.
    const qsizetype room = MaxFileNameBytes - (numberText + separator + extension).toUtf8().size();
    // Trimmed again because the cut can leave a blank or dot at the new end.
    name = TrimmedEnds(CutToBytes(name, room));
    return name.isEmpty() ? numberText + extension : numberText + separator + name + extension;
}

void SavePictureFile(const QImage& picture, const QString& path, PictureFileFormat format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, PictureFileSuffix(format).toLatin1());
    // RGB32 is written as 8-bit RGB in a PNG and as 24 bits per pixel in a BMP.
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
        throw PlatformError::CannotCreate(path, writer.errorString());
    // Reached only after encoding succeeded, so a failed encoding leaves an existing file
    // untouched.
    WriteFileAtomically(path, bytes);
}
