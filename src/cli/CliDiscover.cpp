// discover: the map maker's analysis of themes of a model without maps; the three map files it
// proposes, and a probe theme.

#include "cli/Cli.h"

#include "base/FileIo.h"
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
    return QString::asprintf("%02X%02X%02X", color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

void Cli::DiscoverOptions(QCommandLineParser& parser) const
{
    parser.addOption({OutOption, tr("Write colors.map, fontbold.map and pictures.map into DIR (made when missing)."),
                      QStringLiteral("DIR")});
    parser.addOption({ProbeOption,
                      tr("Also write a probe theme: a copy of the first theme in which each proposed colour entry "
                         "holds a colour of its own, with a legend in its first picture."),
                      QStringLiteral("OUT.sty")});
    parser.addOption({DiscoverJsonOption, tr("Print one JSON document with every proposal and its score.")});
}

int Cli::Discover(const QCommandLineParser& parser, const QStringList& positional)
{
    if (!parser.isSet(OutOption))
        return Usage(tr("discover needs --out DIR"));
    std::vector<QByteArray> themes;
    std::vector<QString> names;
    std::vector<qint64> sizes;
    for (const QString& path : positional) {
        int status = ExitSuccess;
        std::optional<ThemeStream> theme = LoadTheme(path, status);
        if (!theme)
            return status;
        themes.push_back(theme->Bytes());
        names.push_back(path);
        sizes.push_back(theme->Size());
    }
    if (const std::optional<QString> refusal = DifferentSizesText(names, sizes)) {
        Say(*refusal);
        return ExitRefused;
    }

    const Discovery discovery = ::Discover(themes);
    const QString folder = parser.value(OutOption);
    const QStringList written = WriteMapFiles(folder, MapFilesOf(discovery));
    std::optional<ProbeTheme> probe;
    if (parser.isSet(ProbeOption)) {
        probe = MakeProbeTheme(themes.front(), discovery);
        WriteFileAtomically(parser.value(ProbeOption), probe->bytes);
    }

    if (parser.isSet(DiscoverJsonOption)) {
        QJsonArray pictures;
        for (const PictureRegion& picture : discovery.pictures) {
            pictures.append(QJsonObject{
                {QStringLiteral("address"), picture.offset},
                {QStringLiteral("byteOrder"),
                 picture.order == PixelOrder::LowByteFirst ? QStringLiteral("little") : QStringLiteral("big")},
                {QStringLiteral("score"), picture.score}});
        }
        QJsonArray proposals;
        for (const EntryProposal& entry : discovery.proposals.entries) {
            QJsonArray values;
            for (size_t t = 0; t < themes.size(); ++t) {
                if (entry.kind == MapKind::Colors)
                    values.append(QJsonObject{{QStringLiteral("color"), RrGgBb(entry.colors[t])},
                                              {QStringLiteral("transparency"), entry.transparencies[t]}});
                else
                    values.append(entry.flags[t]);
            }
            proposals.append(QJsonObject{
                {QStringLiteral("kind"),
                 entry.kind == MapKind::Colors ? QStringLiteral("color") : QStringLiteral("fontWeight")},
                {QStringLiteral("address"), entry.address},
                {QStringLiteral("score"), entry.score},
                {QStringLiteral("values"), values}});
        }
        const QJsonObject document{
            {QStringLiteral("themes"), QJsonArray::fromStringList(positional)},
            {QStringLiteral("size"), discovery.themeSize},
            {QStringLiteral("pictures"), pictures},
            {QStringLiteral("proposals"), proposals},
            {QStringLiteral("comparedBytes"), discovery.proposals.comparedBytes},
            {QStringLiteral("varyingBytes"), discovery.proposals.varyingBytes},
            {QStringLiteral("maps"), QJsonArray::fromStringList(written)},
            {QStringLiteral("probe"), probe ? QJsonValue(parser.value(ProbeOption)) : QJsonValue()}};
        m_out << QJsonDocument(document).toJson() << Qt::flush;
        return discovery.FoundAnything() ? ExitSuccess : ExitRefused;
    }

    m_out << tr("Themes: %1 of %2 bytes\n").arg(themes.size()).arg(discovery.themeSize);
    m_out << tr("Pictures: %1\n").arg(discovery.pictures.size());
    for (const PictureRegion& picture : discovery.pictures) {
        m_out << tr("  %1, %2, score %3\n")
                     .arg(AddressText(picture.offset),
                          picture.order == PixelOrder::LowByteFirst ? tr("low byte first") : tr("high byte first"))
                     .arg(picture.score, 0, 'f', 2);
    }
    if (themes.size() < 2) {
        m_out << tr("Colours and font weights: give two or more themes of the model to compare them.\n");
    } else {
        for (const MapKind kind : {MapKind::Colors, MapKind::FontBold}) {
            m_out << (kind == MapKind::Colors ? tr("Colours: %1\n") : tr("Font weights: %1\n")).arg(discovery.Count(kind));
            for (const EntryProposal& entry : discovery.proposals.entries) {
                if (entry.kind != kind)
                    continue;
                QStringList values;
                for (size_t t = 0; t < themes.size(); ++t) {
                    values << (kind == MapKind::Colors ? QStringLiteral("%1/%2").arg(RrGgBb(entry.colors[t])).arg(entry.transparencies[t])
                                                       : QString::number(entry.flags[t]));
                }
                m_out << tr("  %1, score %2: %3\n").arg(AddressText(entry.address)).arg(entry.score, 0, 'f', 2).arg(values.join(u' '));
            }
        }
        m_out << tr("Not proposed: an entry that holds the same value in all %1 themes cannot be told from the "
                    "fixed bytes around it (%2 of %3 bytes compared differ). A flag set at random stays the same in "
                    "%1 themes once in %4 times; with %5 or more themes, less than once in a hundred.\n")
                     .arg(themes.size())
                     .arg(discovery.proposals.varyingBytes)
                     .arg(discovery.proposals.comparedBytes)
                     .arg(1LL << std::min<qsizetype>(qsizetype(themes.size()) - 1, 62))
                     .arg(ThemesThatWouldHelp(int(themes.size())));
    }
    m_out << tr("Maps written: %1\n").arg(written.join(QStringLiteral(", ")));
    if (probe) {
        m_out << tr("Probe theme: %1 (%2 colours, legend at %3)\n")
                     .arg(parser.value(ProbeOption))
                     .arg(probe->items.size())
                     .arg(AddressText(probe->legendOffset));
    }
    m_out.flush();
    return discovery.FoundAnything() ? ExitSuccess : ExitRefused;
}
