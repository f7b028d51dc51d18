// diff: what differs between two themes, by text field and map entry, then by byte range.

#include "cli/Cli.h"
#include "editors/ThemeDiff.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

static const QString JsonOption = QStringLiteral("json");

void Cli::DiffOptions(QCommandLineParser& parser) const
{
    parser.addOption({JsonOption, tr("Вывести один документ JSON вместо текста.")});
}

namespace {

// Keys of the JSON output, left untranslated so that a program reading it finds the same ones in
// every language. The Clock field is called "screensaver" there.
QString FieldKey(TextField field)
{
    switch (field) {
    case TextField::ThemeName:
        return QStringLiteral("name");
    case TextField::Clock:
        return QStringLiteral("screensaver");
    case TextField::Dial:
        return QStringLiteral("dial");
    }
    // Reaching this is undefined behaviour, so a new TextField needs a case of its own above. The
    // same holds for the two switches below.
    Q_UNREACHABLE();
}

// Names the array of the JSON document that collects the differences of this part.
QString PartKey(EntryPart part)
{
    switch (part) {
    case EntryPart::Color:
        return QStringLiteral("colors");
    case EntryPart::Transparency:
        return QStringLiteral("transparencies");
    case EntryPart::FontWeight:
        return QStringLiteral("fontWeights");
    case EntryPart::Picture:
        return QStringLiteral("pictures");
    }
    Q_UNREACHABLE();
}

// Colour and transparency are two parts of the same entry in the colours map, so four parts share
// three kinds of map.
MapKind KindOf(EntryPart part)
{
    switch (part) {
    case EntryPart::Color:
    case EntryPart::Transparency:
        return MapKind::Colors;
    case EntryPart::FontWeight:
        return MapKind::FontBold;
    case EntryPart::Picture:
        return MapKind::Pictures;
    }
    Q_UNREACHABLE();
}

// The prefix is added after toUpper(), which keeps its x small: 255 gives 0xFF.
QString Hex(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

} // namespace

int Cli::Diff(const QCommandLineParser& parser, const QStringList& positional)
{
    int status = ExitSuccess;
    std::optional<ThemeStream> first = LoadTheme(positional[0], status);
    // Loaded even when the first theme was refused, so that one run reports both files. A
    // successful second load leaves status alone, and the first refusal still stands in it.
    std::optional<ThemeStream> second = LoadTheme(positional[1], status);
    if (!first || !second)
        return status;

    // Entries are bound to the smaller size because an entry can be compared only where both
    // themes hold it: for sizes of 1000 and 900 bytes, 900 counts.
    const qint64 shorter = std::min(first->Size(), second->Size());
    BoundMaps maps;
    // A missing map does not stop the comparison. BindMap says so on standard error, the kind's
    // slot keeps its initial value, and the other kinds are still bound. The slots are indexed by
    // the kind's number.
    for (const MapKind kind : AllMapKinds) {
        if (auto entries = BindMap(kind, shorter, true))
            maps[size_t(kind)] = std::move(*entries);
    }
    const ThemeDifferences differences = DiffThemes(first->Bytes(), second->Bytes(), maps);
    // As diff(1) has it: 0 when the themes are the same, 1 when they differ.
    const int differ = first->Size() != second->Size() || !differences.textFields.empty()
            || !differences.entries.empty() || !differences.otherBytes.empty()
        ? ExitRefused
        : ExitSuccess;

    if (parser.isSet(JsonOption)) {
        QJsonObject document {
            {QStringLiteral("first"),
             QJsonObject {{QStringLiteral("file"), positional[0]}, {QStringLiteral("size"), first->Size()}}},
            {QStringLiteral("second"),
             QJsonObject {{QStringLiteral("file"), positional[1]}, {QStringLiteral("size"), second->Size()}}},
        };
        QJsonArray fields;
        for (const TextFieldDifference& field : differences.textFields) {
            fields.append(QJsonObject {{QStringLiteral("field"), FieldKey(field.field)},
                                       {QStringLiteral("first"), field.first},
                                       {QStringLiteral("second"), field.second}});
        }
        document.insert(QStringLiteral("textFields"), fields);
        // Sorts the mixed list of differences into one array per part; the loop after it puts them
        // into the document.
        std::map<EntryPart, QJsonArray> parts;
        for (const EntryDifference& difference : differences.entries) {
            const MapKind kind = KindOf(difference.part);
            // The entry's number counts from 1, as the lists do, while index counts from 0. The
            // item's text is made with the catalogues set aside, so that it reads the same in
            // every language.
            QJsonObject object {{QStringLiteral("entry"), difference.entry.index + 1},
                                {QStringLiteral("item"), SourceText([&] { return difference.entry.ItemText(kind); })},
                                {QStringLiteral("description"), difference.entry.description},
                                {QStringLiteral("address"), qint64(difference.entry.address)}};
            if (difference.part == EntryPart::Color) {
                object.insert(QStringLiteral("first"), difference.firstText);
                object.insert(QStringLiteral("second"), difference.secondText);
            } else if (difference.part == EntryPart::Picture) {
                // A picture has no pair of values to show, only the number of pixels that differ.
                object.insert(QStringLiteral("differingPixels"), difference.differingPixels);
            } else {
                object.insert(QStringLiteral("first"), difference.first);
                object.insert(QStringLiteral("second"), difference.second);
            }
            parts[difference.part].append(object);
        }
        // Goes over all four parts rather than over the map's content: parts[part] makes an empty
        // array for a part without differences, so each of the four keys is present in the
        // document.
        for (const EntryPart part :
             {EntryPart::Color, EntryPart::Transparency, EntryPart::FontWeight, EntryPart::Picture})
            document.insert(PartKey(part), parts[part]);
        QJsonArray ranges;
        // The end is the first byte after the range, unlike in the text output, which names the
        // last byte that differs.
        for (const ByteRange& range : differences.otherBytes)
            ranges.append(QJsonObject {{QStringLiteral("begin"), range.begin}, {QStringLiteral("end"), range.end}});
        document.insert(QStringLiteral("otherBytes"), ranges);
        m_out << QJsonDocument(document).toJson() << Qt::flush;
        // The status was worked out before the output, so it is the same for JSON and for text.
        return differ;
    }

    if (first->Size() != second->Size())
        m_out << tr("Размер: %1 -> %2 байт\n").arg(first->Size()).arg(second->Size());
    for (const TextFieldDifference& field : differences.textFields) {
        const QString title = field.field == TextField::ThemeName ? tr("Название")
            : field.field == TextField::Clock                     ? tr("Заставка")
                                                                  : tr("Экран набора");
        // All three texts go into one arg() call, which fills the places in a single pass. A "%1"
        // inside a theme's own text is therefore printed as it stands.
        m_out << tr("%1: \"%2\" -> \"%3\"").arg(title, field.first, field.second);
        // A field can be listed although both texts read the same; without this remark its line
        // would show no difference.
        if (field.first == field.second)
            m_out << tr(" (различаются байты за текстом)");
        m_out << '\n';
    }
    for (const EntryDifference& difference : differences.entries) {
        const MapKind kind = KindOf(difference.part);
        const BoundEntry& entry = difference.entry;
        switch (difference.part) {
        case EntryPart::Color:
            m_out << tr("Цвет %1 (%2): %3 -> %4\n")
                         .arg(entry.ItemText(kind), entry.description, difference.firstText, difference.secondText);
            break;
        case EntryPart::Transparency:
            m_out << tr("Прозрачность %1 (%2): %3 -> %4\n")
                         .arg(entry.ItemText(kind), entry.description)
                         .arg(difference.first)
                         .arg(difference.second);
            break;
        case EntryPart::FontWeight:
            m_out << tr("Жирность %1 (%2): %3 -> %4\n")
                         .arg(entry.ItemText(kind), entry.description)
                         .arg(difference.first)
                         .arg(difference.second);
            break;
        case EntryPart::Picture:
            // 76800 is 240 x 320, the number of pixels in one picture.
            m_out << tr("Картинка №%1 (%2): различаются %3 из 76800 точек\n")
                         .arg(entry.index + 1)
                         .arg(entry.description)
                         .arg(difference.differingPixels);
            break;
        }
    }
    for (const ByteRange& range : differences.otherBytes) {
        // The end lies one past the range, hence the - 1: begin 16 and end 20 are shown as 0x10 to
        // 0x13, 4 bytes.
        m_out << tr("Различаются байты с %1 по %2 (%3)\n")
                     .arg(Hex(range.begin), Hex(range.end - 1))
                     .arg(range.end - range.begin);
    }
    m_out.flush();
    return differ;
}
