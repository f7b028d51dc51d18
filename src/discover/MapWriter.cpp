/*
 * Turns the pictures and entry proposals of a discovery into map files, one for each map kind.
 * MapFilesOf sorts the finds into three lists of entries, and WriteMapFiles passes each list
 * through MapFileBytes, which lays out the text and encodes it, before writing it to disk.
 * ExistingMapFiles builds its paths with the same MapPath call, so a caller can learn beforehand
 * which files a write would replace. Nothing is kept between calls.
 */
#include "discover/MapWriter.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>

// Swaps characters one for one, so the length stays the same: a CR LF becomes two blanks, and a
// text of control characters alone becomes blanks rather than an empty text.
static QString OneLine(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return text;
}

// The converter puts Ctrl+Z, which ends a map's text, for a character the code page lacks: each such
// character becomes "?" here first, found by a round trip through the code page.
static QByteArray Cp1251Bytes(const QString& text)
{
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both halves of a surrogate pair are converted together, so such a character gives one
        // "?" and not two. A high surrogate at the very end is taken alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        const QByteArray encoded = encoder.encode(character);
        const QString back = decoder.decode(encoded);
        bytes += back == character ? encoded : QByteArray("?");
    }
    return bytes;
}

QByteArray MapFileBytes(const QString& heading, std::vector<MapFileEntry> lines)
{
    // Entries with the same address keep the order they were given in. The vector is a copy, so
    // the caller's order is untouched.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const MapFileEntry& a, const MapFileEntry& b) { return a.address < b.address; });
    QString text;
    if (!heading.isEmpty())
        text += u';' + OneLine(heading) + QStringLiteral("\r\n");
    for (const MapFileEntry& line : lines) {
        if (!line.comment.isEmpty())
            text += u';' + OneLine(line.comment) + QStringLiteral("\r\n");
        const QString description =
            OneLine(line.description).isEmpty() ? QStringLiteral("?") : OneLine(line.description);
        // Both values go in with a single arg call, so a "%1" inside a description stays as it is.
        // Address 153600 without a description gives "0x25800=?".
        text += QStringLiteral("0x%1=%2\r\n").arg(QString::number(line.address, 16).toUpper(), description);
    }
    return Cp1251Bytes(text);
}

// The reference points into this object and must not outlive it.
const std::vector<MapFileEntry>& MapFiles::Lines(MapKind kind) const
{
    switch (kind) {
    case MapKind::Colors:
        return colors;
    case MapKind::FontBold:
        return fontBold;
    case MapKind::Pictures:
        break;
    }
    return pictures;
}

// A kind without entries still gets a file, holding just the heading. Each file is replaced on its
// own: an exception partway leaves those already written in place.
QStringList WriteMapFiles(const QString& folder, const MapFiles& maps)
{
    if (!QDir().mkpath(folder))
        throw PlatformError::CannotCreate(QFileInfo(folder).absoluteFilePath(),
                                          QCoreApplication::translate("MapWriter", "Не удалось создать папку"));
    QStringList written;
    for (const MapKind kind : AllMapKinds) {
        const QString path = MapPath(folder, kind);
        WriteFileAtomically(path, MapFileBytes(maps.heading, maps.Lines(kind)));
        written << path;
    }
    return written;
}

QStringList ExistingMapFiles(const QString& folder)
{
    QStringList existing;
    for (const MapKind kind : AllMapKinds) {
        if (QFileInfo::exists(MapPath(folder, kind)))
            existing << MapPath(folder, kind);
    }
    return existing;
}

// The text begins with a blank because MapFileBytes puts the ";" directly before it.
QString MapMakerHeading(int themeCount, qint64 themeSize)
{
    return QCoreApplication::translate("MapWriter",
                                       " Карта составлена мастером карт Koravel по темам (%1) размером %2 байт")
        .arg(themeCount)
        .arg(themeSize);
}

QString HighByteFirstComment()
{
    return QCoreApplication::translate(
        "MapWriter", " Пиксели картинки ниже записаны старшим байтом вперёд: редактор покажет её цвета неверно");
}

// Descriptions stay empty here, and MapFileBytes turns them into "?".
MapFiles MapFilesOf(const Discovery& discovery)
{
    MapFiles maps;
    maps.heading = MapMakerHeading(discovery.themeCount, discovery.themeSize);
    for (const PictureRegion& picture : discovery.pictures) {
        maps.pictures.push_back({quint64(picture.offset), QString(),
                                 picture.order == PixelOrder::HighByteFirst ? HighByteFirstComment() : QString()});
    }
    for (const EntryProposal& entry : discovery.proposals.entries) {
        std::vector<MapFileEntry>& lines = entry.kind == MapKind::Colors ? maps.colors : maps.fontBold;
        lines.push_back({quint64(entry.address), QString(), QString()});
    }
    return maps;
}
