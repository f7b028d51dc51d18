// info: what the editor shows of a theme, as text or as one JSON document.

#include "base/PlatformError.h"
#include "cli/Cli.h"
#include "editors/ColorEntry.h"
#include "editors/FontWeight.h"
#include "theme/TextFields.h"
#include "theme/ThemeFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Loads a theme, reads three of its text fields and walks the maps one kind after another, putting
// each entry in the list of its kind or, when it does not fit the theme, among the notes. Info
// gathers JSON arrays or text lines during the walk and prints them after it, so both forms rest
// on the same reads and checks. The helpers before it shape single entries and keep a transparency
// out of reach from ending the listing. When no theme is loaded the exit status comes from
// LoadTheme or from a caught PlatformError; otherwise it is ExitSuccess, even if a map was absent
// or notes were made.
static const QString JsonOption = QStringLiteral("json");

void Cli::InfoOptions(QCommandLineParser& parser) const
{
    parser.addOption({JsonOption, tr("Вывести один документ JSON вместо текста.")});
}

namespace {

// The transparency as the editor's track bar shows it; nothing when its byte lies outside the theme.
std::optional<int> TransparencyOf(ThemeStream& theme, quint64 address)
{
    // The read reports failure by throwing. It is caught here, per entry, so that the colour
    // itself and the entries after it are still listed.
    try {
        return ReadTransparency(theme, address);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

QJsonObject EntryJson(const BoundEntry& entry)
{
    // The number counts from 1, so index 0 is shown as 1, in line with the numbers --entry and the
    // N= options take. The address is cast because QJsonValue has no constructor for an unsigned
    // 64-bit number.
    return QJsonObject {{QStringLiteral("entry"), entry.index + 1},
                        {QStringLiteral("address"), qint64(entry.address)},
                        {QStringLiteral("description"), entry.description}};
}

// The stable name of a map note, for scripts: the same in every language, as the note's text in JSON is.
QString NoteCode(MapKind kind)
{
    // There is no default, so a compiler can warn when a new MapKind has no case. Reaching the end
    // is undefined behaviour, which makes a case here a must for each new kind.
    switch (kind) {
    case MapKind::Colors:
        return QStringLiteral("color-outside-theme");
    case MapKind::FontBold:
        return QStringLiteral("font-weight-outside-theme");
    case MapKind::Pictures:
        return QStringLiteral("picture-outside-theme");
    }
    Q_UNREACHABLE();
}

} // namespace

int Cli::Info(const QCommandLineParser& parser, const QStringList& positional)
{
    const QString path = positional[0];
    const bool json = parser.isSet(JsonOption);
    // Taken before the load, so the size can be shown for a file that is refused as a theme. A
    // negative size means it is not known: JSON then gets null and the text leaves the line out.
    const qint64 size = FileSizeOf(path);

    // LoadTheme sets this through its reference parameter; it is returned only when there is no
    // theme.
    int status = ExitSuccess;
    std::optional<ThemeStream> theme;
    try {
        theme = LoadTheme(path, status);
    } catch (const PlatformError& error) { // the file cannot be read: said, and shown as no theme
        Say(error.Text());
        status = ExitFileError;
    }
    if (!theme) {
        if (json) {
            // This document has three keys only, so a script has to look at "accepted" before it
            // reads names or lists.
            const QJsonObject document {{QStringLiteral("file"), path},
                                        {QStringLiteral("size"), size >= 0 ? QJsonValue(size) : QJsonValue()},
                                        {QStringLiteral("accepted"), false}};
            m_out << QJsonDocument(document).toJson();
        } else {
            m_out << tr("Файл: %1\n").arg(path);
            if (size >= 0)
                m_out << tr("Размер: %1 байт\n").arg(size);
            m_out << tr("Принят: нет\n");
        }
        m_out.flush();
        return status;
    }

    const QString name = ReadShownField(*theme, TextField::ThemeName);
    const QString clock = ReadShownField(*theme, TextField::Clock);
    const QString dial = ReadShownField(*theme, TextField::Dial);

    QJsonArray colors, weights, pictures, notes;
    QString colorLines, weightLines, pictureLines, noteLines;
    // Indexed by the enum's value, so the MapKind values must run from 0 without gaps up to the
    // size of AllMapKinds less one. All flags start as false.
    std::array<bool, AllMapKinds.size()> present {};
    for (const MapKind kind : AllMapKinds) {
        const auto entries = BindMap(kind, theme->Size(), true);
        // The flag keeps apart two cases that both leave an empty list: a map that could not be
        // bound, and a map with no fitting entry. A missing map does not stop the walk.
        present[size_t(kind)] = entries.has_value();
        if (!entries)
            continue;
        for (const BoundEntry& entry : *entries) {
            // JSON reads the same in every language: its texts are the program's own, untranslated.
            // Only the output asked for is made.
            if (!entry.fits) {
                if (json) {
                    // The note keeps the entry number and address from EntryJson, drops the
                    // description and gains the code and the text.
                    QJsonObject note = EntryJson(entry);
                    note.remove(QStringLiteral("description"));
                    note.insert(QStringLiteral("code"), NoteCode(kind));
                    note.insert(QStringLiteral("text"), SourceText([&] { return entry.NoteText(kind); }));
                    notes.append(note);
                } else {
                    noteLines += QStringLiteral("  %1\n").arg(entry.NoteText(kind));
                }
                // An entry that does not fit must not reach the reads below, which go to its
                // address in the theme.
                continue;
            }
            QJsonObject object;
            if (json) {
                object = EntryJson(entry);
                object.insert(QStringLiteral("item"), SourceText([&] { return entry.ItemText(kind); }));
            }
            switch (kind) {
            case MapKind::Colors: {
                const QString color = ReadColorEntry(*theme, entry.address).colorText;
                // An entry can fit while its transparency byte does not, hence the optional: an
                // absent value becomes null in JSON and a phrase in the text.
                const std::optional<int> transparency = TransparencyOf(*theme, entry.address);
                if (json) {
                    object.insert(QStringLiteral("color"), color);
                    object.insert(QStringLiteral("transparency"),
                                  transparency ? QJsonValue(*transparency) : QJsonValue());
                    colors.append(object);
                } else {
                    // All four strings go into a single arg call, which replaces the placeholders
                    // in one pass. With chained calls, a description holding "%2" could be taken
                    // for a placeholder and filled by a later argument.
                    colorLines +=
                        tr("  %1: %2, прозрачность %3 - %4\n")
                            .arg(entry.ItemText(kind), color,
                                 transparency ? QString::number(*transparency) : tr("вне темы"), entry.description);
                }
                break;
            }
            case MapKind::FontBold: {
                const bool bold = ReadFontWeight(*theme, entry.address);
                if (json) {
                    object.insert(QStringLiteral("bold"), bold);
                    weights.append(object);
                } else {
                    weightLines +=
                        tr("  %1: %2 - %3\n")
                            .arg(entry.ItemText(kind), bold ? tr("жирный") : tr("обычный"), entry.description);
                }
                break;
            }
            case MapKind::Pictures:
                if (json) {
                    pictures.append(object);
                } else {
                    // The description goes in with the last arg call, so percent signs in it are
                    // left alone. Only the digits are put in upper case, not the prefix: address
                    // 6699 is shown as 0x1A2B.
                    pictureLines += tr("  №%1 по адресу 0x%2 - %3\n")
                                        .arg(entry.index + 1)
                                        .arg(QString::number(entry.address, 16).toUpper(), entry.description);
                }
                break;
            }
        }
    }

    if (json) {
        // A script can tell the cases apart: null means the map is absent, an empty array means it
        // is there but none of its entries fits.
        const auto listOrNull = [&](MapKind kind, const QJsonArray& list) {
            return present[size_t(kind)] ? QJsonValue(list) : QJsonValue();
        };
        const QJsonObject document {
            {QStringLiteral("file"), path},
            {QStringLiteral("size"), theme->Size()},
            {QStringLiteral("accepted"), true},
            {QStringLiteral("name"), name},
            {QStringLiteral("screensaver"), clock},
            {QStringLiteral("dial"), dial},
            {QStringLiteral("colors"), listOrNull(MapKind::Colors, colors)},
            {QStringLiteral("fontWeights"), listOrNull(MapKind::FontBold, weights)},
            {QStringLiteral("pictures"), listOrNull(MapKind::Pictures, pictures)},
            {QStringLiteral("notes"), notes},
        };
        m_out << QJsonDocument(document).toJson() << Qt::flush;
        return ExitSuccess;
    }

    // Each line fills its own placeholder before the next is made, so a path or name with "%1" in
    // it is printed unchanged.
    m_out << tr("Файл: %1\n").arg(path) << tr("Размер: %1 байт\n").arg(theme->Size()) << tr("Принят: да\n")
          << tr("Название: %1\n").arg(name) << tr("Заставка: %1\n").arg(clock) << tr("Экран набора: %1\n").arg(dial);
    // A map that is present prints its title even with no lines under it; an absent one prints
    // nothing.
    const auto section = [&](MapKind kind, const QString& title, const QString& lines) {
        if (present[size_t(kind)])
            m_out << title << '\n' << lines;
    };
    section(MapKind::Colors, tr("Цвета (%1):").arg(MapFileName(MapKind::Colors)), colorLines);
    section(MapKind::FontBold, tr("Жирность шрифтов (%1):").arg(MapFileName(MapKind::FontBold)), weightLines);
    section(MapKind::Pictures, tr("Картинки (%1):").arg(MapFileName(MapKind::Pictures)), pictureLines);
    // The title appears only when there are notes, while the JSON document has its "notes" array
    // in either case.
    if (!noteLines.isEmpty())
        m_out << tr("Замечания карт:\n") << noteLines;
    m_out.flush();
    return ExitSuccess;
}
