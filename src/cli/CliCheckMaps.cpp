// check-maps: the map check's report, as the editor's check window shows it.

#include "cli/Cli.h"
#include "maps/MapCheck.h"
#include "maps/MapLookup.h"

#include <algorithm>

static const QString ThemeOption = QStringLiteral("theme");

void Cli::CheckMapsOptions(QCommandLineParser& parser) const
{
    parser.addOption(
        {ThemeOption, tr("Проверить также каждый пункт по этой теме, как при её открытии."), QStringLiteral("THEME")});
}

int Cli::CheckMaps(const QCommandLineParser& parser, const QStringList&)
{
    std::optional<qint64> themeSize;
    if (parser.isSet(ThemeOption)) {
        int status = ExitSuccess;
        const std::optional<ThemeStream> theme = LoadTheme(parser.value(ThemeOption), status);
        if (!theme)
            return status;
        themeSize = theme->Size();
    }
    const QStringList folders = m_mapsFolder.isEmpty() ? MapFolders(m_programFolder) : QStringList {m_mapsFolder};
    const MapCheckReport report = ::CheckMaps(folders, themeSize);
    m_out << MapCheckText(report).Text() << Qt::flush;
    // A map file that cannot be read is an error, and so is finding none anywhere; a line the reader takes
    // otherwise than meant, a refusal. Both count wherever the file lies, used or hidden by one found earlier.
    if (report.UnreadableFiles() > 0)
        return ExitFileError;
    const bool found =
        std::any_of(report.kinds.begin(), report.kinds.end(), [](const MapKindCheck& kind) { return kind.Found(); });
    if (!found)
        return ExitFileError;
    return report.HasProblems() ? ExitRefused : ExitSuccess;
}
