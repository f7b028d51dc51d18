/*
 * Turns a theme's colour entries into GIMP palette text and lays such a palette back onto them.
 * Going out, ThemePalette collects the colours and GimpPaletteText renders them; coming back,
 * ParseGimpPalette yields a palette or a refusal, and MatchPalette compares a palette with the
 * theme. Names tie the two directions together: what ThemePalette gives a colour as its name is
 * what MatchPalette searches for. The theme is only read here, and MatchPalette returns the
 * changes without making them.
 */
#include "editors/GimpPalette.h"

#include "editors/ColorEntry.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <deque>

static const QString PaletteMagic = QStringLiteral("GIMP Palette");

// A name has to stay on its colour's line: ParseGimpPalette would take the rest as a line of its
// own and could refuse the palette for it.
static QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QByteArray GimpPaletteText(const GimpPalette& palette)
{
    QString text = PaletteMagic + u'\n';
    text += QStringLiteral("Name: ") + OneLine(palette.name) + u'\n';
    for (const PaletteColor& color : palette.colors) {
        // The name is filled in last, so a %1 inside it is not replaced by a later arg. Each
        // number is padded to three places, so 0 takes two blanks before it.
        text += QStringLiteral("%1 %2 %3\t%4\n")
                    .arg(color.red, 3)
                    .arg(color.green, 3)
                    .arg(color.blue, 3)
                    .arg(OneLine(color.name));
    }
    return text.toUtf8();
}

PaletteReading ParseGimpPalette(const QByteArray& content)
{
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    PaletteReading reading;
    if (lines.isEmpty() || !lines.constFirst().trimmed().startsWith(PaletteMagic)) {
        reading.refusal =
            QCoreApplication::translate("GimpPalette", "Это не палитра GIMP: её первая строка не «GIMP Palette».");
        return reading;
    }
    // Three digits admit values up to 999, so the limit of 255 is checked after the match. The
    // name may be absent.
    static const QRegularExpression colorLine(
        QStringLiteral("^\\s*(\\d{1,3})\\s+(\\d{1,3})\\s+(\\d{1,3})(?:\\s+(.*))?$"));
    // Index 0 is the magic line, already checked; the refusal names number + 1 because people
    // count lines from 1.
    for (qsizetype number = 1; number < lines.size(); ++number) {
        QString line = lines[number];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(QStringLiteral("Columns:")))
            continue;
        if (trimmed.startsWith(QStringLiteral("Name:"))) {
            reading.palette.name = trimmed.mid(5).trimmed();
            continue;
        }
        const QRegularExpressionMatch match = colorLine.match(line);
        const auto component = [&](int group) { return match.captured(group).toInt(); };
        if (!match.hasMatch() || component(1) > 255 || component(2) > 255 || component(3) > 255) {
            reading.refusal = QCoreApplication::translate("GimpPalette",
                                                          "Строка %1 палитры — не цвет «R G B название» с числами "
                                                          "от 0 до 255: «%2».")
                                  .arg(number + 1)
                                  .arg(trimmed);
            // Colours gathered before the bad line are dropped, so a refusal comes with an empty
            // palette.
            reading.palette = GimpPalette();
            return reading;
        }
        reading.palette.colors.push_back({component(1), component(2), component(3), match.captured(4).trimmed()});
    }
    return reading;
}

GimpPalette ThemePalette(const QString& name, const OverviewRows& colors, const ThemeStream& theme)
{
    GimpPalette palette;
    palette.name = name;
    for (std::size_t row = 0; row < colors.Count(); ++row) {
        const std::optional<QString> colorText =
            colors.rows[row].Fits() ? ColorTextAt(theme, colors.rows[row].address) : std::nullopt;
        if (!colorText)
            continue;
        const std::array<quint8, 3> bytes = ColorTextToBytes(*colorText); // blue, green, red
        const QString& description = colors.rows[row].description;
        palette.colors.push_back(
            {bytes[2], bytes[1], bytes[0], description.trimmed().isEmpty() ? colors.ItemText(row) : description});
    }
    return palette;
}

PaletteMatch MatchPalette(const GimpPalette& palette, const OverviewRows& colors, const ThemeStream& theme)
{
    // The entries that can take a colour, by item text and by description.
    QHash<QString, std::size_t> byItem;
    QHash<QString, std::deque<std::size_t>> byDescription;
    for (std::size_t row = 0; row < colors.Count(); ++row) {
        if (!colors.rows[row].Fits() || !ColorTextAt(theme, colors.rows[row].address))
            continue;
        byItem.insert(colors.ItemText(row).toCaseFolded(), row);
        byDescription[colors.rows[row].description.trimmed().toCaseFolded()].push_back(row);
    }

    // Indexed by row: the colour text an entry receives, which also marks the entry as taken.
    std::vector<std::optional<QString>> taken(colors.Count());
    PaletteMatch match;
    for (const PaletteColor& color : palette.colors) {
        const QString key = color.name.trimmed().toCaseFolded();
        std::optional<std::size_t> row;
        if (const auto item = byItem.constFind(key); item != byItem.cend() && !taken[*item]) {
            row = *item;
        } else if (auto described = byDescription.find(key); described != byDescription.end()) {
            std::deque<std::size_t>& rows = *described;
            // Rows taken by item text are still queued here. If rows 2 and 5 share a description
            // and row 2 went that way, the next colour of that name gets row 5, and one more goes
            // unmatched.
            while (!rows.empty() && taken[rows.front()])
                rows.pop_front();
            if (!rows.empty()) {
                row = rows.front();
                rows.pop_front();
            }
        }
        if (!row) {
            match.unmatched << color.name;
            continue;
        }
        taken[*row] = ColorTextFromBytes(quint8(color.blue), quint8(color.green), quint8(color.red));
    }
    // Walking by row instead of by palette order puts the changes in map order. The current colour
    // can be dereferenced because only rows that have one entered the lookups, and the theme is
    // not written in between.
    for (std::size_t row = 0; row < taken.size(); ++row) {
        if (!taken[row])
            continue;
        const QString from = *ColorTextAt(theme, colors.rows[row].address);
        if (from == *taken[row])
            ++match.unchanged;
        else
            match.changes.push_back({row, from, *taken[row]});
    }
    return match;
}
