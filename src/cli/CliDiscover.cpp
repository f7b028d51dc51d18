// discover: the map maker's analysis of themes of a model without maps; the three map files it
// proposes, and a probe theme.

#include "base/FileIo.h"
#include "cli/Cli.h"
#include "discover/Discovery.h"
#include "discover/MapWriter.h"
#include "discover/ProbeTheme.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

static const QString OutOption = QStringLiteral("out");
static const QString ProbeOption = QStringLiteral("probe");
static const QString DiscoverJsonOption = QStringLiteral("json");

static QString AddressText(qint64 address)
{
    return QStringLiteral("0x%1").arg(QString::number(address, 16).toUpper());
}

static QString RrGgBb(ScreenColor color)
{
    // Red lies in the lowest byte and blue in the third, so the bytes come out in reverse of the
    // number's hexadecimal form: 0x332211 gives "112233".
    return QString::asprintf("%02X%02X%02X", color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

void Cli::DiscoverOptions(QCommandLineParser& parser) const
{
    parser.addOption({OutOption,
                      tr("Записать colors.map, fontbold.map и pictures.map в папку DIR (она создаётся, если её нет)."),
                      QStringLiteral("DIR")});
    parser.addOption(
        {ProbeOption,
         tr("Записать также пробную тему: копию первой темы, в которой у каждого предложенного пункта цвета "
            "свой цвет, а в первой картинке - легенда."),
         QStringLiteral("OUT.sty")});
    parser.addOption({DiscoverJsonOption, tr("Вывести один документ JSON со всеми предложениями и их оценками.")});
}

// Loads the themes, analyses them, writes the maps and the probe, and only then reports, so the
// report can name the files written. The text and JSON forms show the same analysis and return the
// same status.
int Cli::Discover(const QCommandLineParser& parser, const QStringList& positional)
{
    // The parser has no notion of a required option, so its absence is caught here, before a theme
    // is read.
    if (!parser.isSet(OutOption))
        return Usage(tr("команде discover нужен параметр --out DIR"));
    // Three lists with a common index, in the order of the command line. The values of each
    // proposal follow that order too, and the first theme is the one the probe is made from.
    std::vector<QByteArray> themes;
    std::vector<QString> names;
    std::vector<qint64> sizes;
    for (const QString& path : positional) {
        int status = ExitSuccess;
        std::optional<ThemeStream> theme = LoadTheme(path, status);
        // The first theme that is refused ends the command, while nothing has been written yet.
        if (!theme)
            return status;
        themes.push_back(theme->Bytes());
        names.push_back(path);
        sizes.push_back(theme->Size());
    }
    // The themes have to be of one size, since a proposal gives one address for all of them. A
    // text comes back only when the sizes differ.
    if (const std::optional<QString> refusal = DifferentSizesText(names, sizes)) {
        Say(*refusal);
        return ExitRefused;
    }

    // The leading :: calls the free function; inside this class the bare name would find
    // Cli::Discover.
    const Discovery discovery = ::Discover(themes);
    const QString folder = parser.value(OutOption);
    // Done whether or not the analysis found anything; the status at the end tells that. The
    // returned list is what both reports name as the maps written.
    const QStringList written = WriteMapFiles(folder, MapFilesOf(discovery));
    std::optional<ProbeTheme> probe;
    if (parser.isSet(ProbeOption)) {
        // Run lets this command start only with at least one argument, so front() has a theme to
        // return. The probe is kept because the text report needs its number of items and the
        // place of its legend.
        probe = MakeProbeTheme(themes.front(), discovery);
        WriteFileAtomically(parser.value(ProbeOption), probe->bytes);
    }

    if (parser.isSet(DiscoverJsonOption)) {
        QJsonArray pictures;
        for (const PictureRegion& picture : discovery.pictures) {
            // JSON gives addresses as plain numbers and scores unrounded; the text output further
            // down has hexadecimal addresses and two decimals.
            pictures.append(QJsonObject {
                {QStringLiteral("address"), picture.offset},
                {QStringLiteral("byteOrder"),
                 picture.order == PixelOrder::LowByteFirst ? QStringLiteral("little") : QStringLiteral("big")},
                {QStringLiteral("score"), picture.score}});
        }
        QJsonArray proposals;
        for (const EntryProposal& entry : discovery.proposals.entries) {
            QJsonArray values;
            // One value per theme, so values[t] belongs to themes[t] in the document. A colour
            // entry is read from its colors and transparencies, a font weight entry from its
            // flags.
            for (size_t t = 0; t < themes.size(); ++t) {
                if (entry.kind == MapKind::Colors)
                    values.append(QJsonObject {{QStringLiteral("color"), RrGgBb(entry.colors[t])},
                                               {QStringLiteral("transparency"), entry.transparencies[t]}});
                else
                    values.append(entry.flags[t]);
            }
            proposals.append(
                QJsonObject {{QStringLiteral("kind"),
                              entry.kind == MapKind::Colors ? QStringLiteral("color") : QStringLiteral("fontWeight")},
                             {QStringLiteral("address"), entry.address},
                             {QStringLiteral("score"), entry.score},
                             {QStringLiteral("values"), values}});
        }
        // The "probe" key is present in either case, with null when no probe was asked for.
        const QJsonObject document {
            {QStringLiteral("themes"), QJsonArray::fromStringList(positional)},
            {QStringLiteral("size"), discovery.themeSize},
            {QStringLiteral("pictures"), pictures},
            {QStringLiteral("proposals"), proposals},
            {QStringLiteral("comparedBytes"), discovery.proposals.comparedBytes},
            {QStringLiteral("varyingBytes"), discovery.proposals.varyingBytes},
            {QStringLiteral("maps"), QJsonArray::fromStringList(written)},
            {QStringLiteral("probe"), probe ? QJsonValue(parser.value(ProbeOption)) : QJsonValue()}};
        m_out << QJsonDocument(document).toJson() << Qt::flush;
        // The document is printed first even when nothing was found; the status is then 1.
        return discovery.FoundAnything() ? ExitSuccess : ExitRefused;
    }

    m_out << tr("Тем: %1 размером %2 байт\n").arg(themes.size()).arg(discovery.themeSize);
    m_out << tr("Картинок: %1\n").arg(discovery.pictures.size());
    for (const PictureRegion& picture : discovery.pictures) {
        m_out << tr("  %1, %2, оценка %3\n")
                     .arg(AddressText(picture.offset),
                          picture.order == PixelOrder::LowByteFirst ? tr("младший байт первым")
                                                                    : tr("старший байт первым"))
                     .arg(picture.score, 0, 'f', 2);
    }
    // With one theme there is nothing to compare, so this hint takes the place of the counts and
    // lists.
    if (themes.size() < 2) {
        m_out << tr("Цвета и жирность шрифтов: дайте две или больше тем модели, чтобы их сравнить.\n");
    } else {
        // The proposals are one mixed list, gone through once for each kind, so that the colours
        // stand together under their count and the font weights under theirs.
        for (const MapKind kind : {MapKind::Colors, MapKind::FontBold}) {
            m_out << (kind == MapKind::Colors ? tr("Цветов: %1\n") : tr("Пунктов жирности: %1\n"))
                         .arg(discovery.Count(kind));
            for (const EntryProposal& entry : discovery.proposals.entries) {
                if (entry.kind != kind)
                    continue;
                QStringList values;
                for (size_t t = 0; t < themes.size(); ++t) {
                    // One word per theme: "FF0000/3" is red with transparency 3, while a font
                    // weight is the bare flag.
                    values << (kind == MapKind::Colors
                                   ? QStringLiteral("%1/%2").arg(RrGgBb(entry.colors[t])).arg(entry.transparencies[t])
                                   : QString::number(entry.flags[t]));
                }
                m_out << tr("  %1, оценка %2: %3\n")
                             .arg(AddressText(entry.address))
                             .arg(entry.score, 0, 'f', 2)
                             .arg(values.join(u' '));
            }
        }
        // The odds come from the shift: the first theme sets the flag's value, and each further
        // one matches it by chance one time in two. 3 themes give 1 << 2, one in 4; 8 themes give
        // 1 << 7, one in 128. The shift stops at 62 because 63 would reach the sign bit of the
        // 64-bit number.
        m_out << tr("Не предложены: пункт, у которого во всех %1 темах одно значение, нельзя отличить от "
                    "постоянных байтов вокруг (различаются %2 из %3 сравненных байтов). Случайный флажок "
                    "совпадает в %1 темах один раз из %4; при %5 темах и больше - реже раза из ста.\n")
                     .arg(themes.size())
                     .arg(discovery.proposals.varyingBytes)
                     .arg(discovery.proposals.comparedBytes)
                     .arg(1LL << std::min<qsizetype>(qsizetype(themes.size()) - 1, 62))
                     .arg(ThemesThatWouldHelp(int(themes.size())));
    }
    m_out << tr("Записаны карты: %1\n").arg(written.join(QStringLiteral(", ")));
    // Holds a value only when --probe was given, so the option need not be asked again.
    if (probe) {
        m_out << tr("Пробная тема: %1 (цветов: %2, легенда по адресу %3)\n")
                     .arg(parser.value(ProbeOption))
                     .arg(probe->items.size())
                     .arg(AddressText(probe->legendOffset));
    }
    m_out.flush();
    return discovery.FoundAnything() ? ExitSuccess : ExitRefused;
}
