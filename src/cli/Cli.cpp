#include "cli/Cli.h"

#include "base/PlatformError.h"
#include "maps/MapLookup.h"
#include "theme/ThemeFile.h"

#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

static const QString MapsOption = QStringLiteral("maps");
static const QString HelpOption = QStringLiteral("help");

Cli::Cli()
    : m_out(stdout)
    , m_err(stderr)
    , m_errIsTerminal(isatty(STDERR_FILENO) == 1)
    , m_programFolder(QCoreApplication::applicationDirPath())
{
}

std::vector<Cli::Command> Cli::Commands() const
{
    return {
        {QStringLiteral("info"), tr("THEME [--json]"),
         tr("Show a theme: its size, texts, colours, font weights, pictures and map notes."), &Cli::InfoOptions,
         &Cli::Info, 1},
        {QStringLiteral("export-pictures"), tr("THEME --out DIR [--format png|bmp]"),
         tr("Write every picture of a theme's picture list into a folder."), &Cli::ExportOptions,
         &Cli::ExportPictures, 1},
        {QStringLiteral("import-picture"), tr("THEME --entry N PICTURE -o OUT [--fit fill|fit|stretch] [--dither]"),
         tr("Write a 240x320 BMP or JPEG picture into picture entry N, or any picture fitted to 240x320."), &Cli::ImportOptions, &Cli::ImportPicture,
         2},
        {QStringLiteral("set"),
         tr("THEME -o OUT [--name TEXT] [--clock FILE] [--dial FILE | --no-dial] [--color N=RRGGBB]... "
            "[--transparency N=V]... [--bold N=0|1]..."),
         tr("Change a theme's texts, colours, transparencies and font weights."), &Cli::SetOptions, &Cli::Set, 1},
        {QStringLiteral("diff"), tr("A.sty B.sty [--json]"),
         tr("Show what differs between two themes, by field and map entry, then by byte range."),
         &Cli::DiffOptions, &Cli::Diff, 2},
        {QStringLiteral("check-maps"), tr("[--theme THEME]"),
         tr("Check the map files line by line, and against a theme when one is named."), &Cli::CheckMapsOptions,
         &Cli::CheckMaps, 0},
        {QStringLiteral("discover"), tr("THEME... --out DIR [--probe OUT.sty] [--json]"),
         tr("Make map files for a model without maps: find the pictures of its themes, and the colours and "
            "font weights that differ between them."),
         &Cli::DiscoverOptions, &Cli::Discover, AtLeastOne},
    };
}

QString Cli::GeneralHelp() const
{
    QString text = tr("Usage: %1 COMMAND [options] [arguments]\n"
                      "Edits the .sty theme files of Samsung phones from the command line.\n\n"
                      "Commands:\n")
                       .arg(QCoreApplication::applicationName());
    text += QStringLiteral("  help [COMMAND]\n      %1\n").arg(tr("Show help, of one command when it is named."));
    for (const Command& command : Commands())
        text += QStringLiteral("  %1 %2\n      %3\n").arg(command.name, command.synopsis, command.summary);
    text += tr("\nOptions:\n"
               "  --maps DIR        Look for colors.map, fontbold.map and pictures.map in DIR alone\n"
               "                    (default: the program's folder, then the user's and the system's\n"
               "                    koravel/maps folders, as the editor looks).\n"
               "  -h, --help        Show help; after a command, that command's help.\n"
               "  --help-all        Show this help and every command's options.\n"
               "  -v, --version     Show the version.\n\n"
               "Entries are numbered as the editor's lists number them: N is the N-th entry line of\n"
               "its map file, counted from 1.\n\n"
               "Exit status: 0 when the work was done, 1 when a check refused it (nothing is written),\n"
               "2 on an error (a file that cannot be read or written, a broken picture, a wrong\n"
               "command line).\n");
    return text;
}

void Cli::SetUpParser(QCommandLineParser& parser, const Command& command) const
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(command.summary);
    parser.addOption({{QStringLiteral("h"), HelpOption}, tr("Show this help.")});
    parser.addOption({MapsOption, tr("Look for the map files in DIR."), QStringLiteral("DIR")});
    (this->*command.addOptions)(parser);
    parser.addPositionalArgument(command.name, command.summary);
}

QString Cli::CommandHelp(const Command& command) const
{
    QCommandLineParser parser;
    SetUpParser(parser, command);
    // The parser's own usage line names the program by the path it was started with, and its list of
    // arguments repeats the summary: the options are taken from it, the rest is said here.
    const QString text = parser.helpText();
    const qsizetype options = text.indexOf(QStringLiteral("Options:"));
    const qsizetype arguments = text.indexOf(QStringLiteral("Arguments:"), options);
    return QStringLiteral("Usage: %1 %2 %3\n%4\n\n")
               .arg(QCoreApplication::applicationName(), command.name, command.synopsis, command.summary)
           + text.sliced(options, (arguments < 0 ? text.size() : arguments) - options).trimmed() + u'\n';
}

int Cli::Usage(const QString& reason)
{
    Say(QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), reason));
    Say(tr("Run \"%1 help\" for the commands and their options.").arg(QCoreApplication::applicationName()));
    return ExitError;
}

int Cli::Help(const QStringList& positional)
{
    if (positional.isEmpty()) {
        m_out << GeneralHelp() << Qt::flush;
        return ExitSuccess;
    }
    for (const Command& command : Commands()) {
        if (command.name == positional.constFirst()) {
            m_out << CommandHelp(command) << Qt::flush;
            return ExitSuccess;
        }
    }
    return Usage(tr("unknown command \"%1\"").arg(positional.constFirst()));
}

// The command's name is the first argument that is neither an option nor the folder of --maps.
static QString CommandNameIn(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--maps") || argument == QStringLiteral("-maps"))
            ++i;
        else if (!argument.startsWith(u'-'))
            return argument;
    }
    return QString();
}

int Cli::Run(const QStringList& arguments)
{
    const QString name = CommandNameIn(arguments);
    if (name.isEmpty()) {
        const auto has = [&](const char* a, const char* b) {
            return arguments.contains(QLatin1String(a)) || arguments.contains(QLatin1String(b));
        };
        if (has("--version", "-v")) {
            m_out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n'
                  << Qt::flush;
            return ExitSuccess;
        }
        if (arguments.contains(QStringLiteral("--help-all"))) {
            m_out << GeneralHelp();
            for (const Command& command : Commands()) {
                // Each command's options under a heading of its own, as a manual page has them.
                const QString help = CommandHelp(command);
                m_out << tr("\nOptions of %1:\n").arg(command.name)
                      << help.sliced(help.indexOf(QStringLiteral("Options:\n")) + 9);
            }
            m_out.flush();
            return ExitSuccess;
        }
        if (has("--help", "-h")) {
            m_out << GeneralHelp() << Qt::flush;
            return ExitSuccess;
        }
        if (arguments.size() <= 1) {
            m_err << GeneralHelp() << Qt::flush;
            return ExitError;
        }
        return Usage(tr("no command given"));
    }
    if (name == QStringLiteral("help")) {
        QStringList rest = arguments.mid(arguments.indexOf(name));
        rest.first() = QCoreApplication::applicationName(); // the command named after it, if any
        const QString named = CommandNameIn(rest);
        return Help(named.isEmpty() ? QStringList() : QStringList{named});
    }

    const std::vector<Command> commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& candidate) { return candidate.name == name; });
    if (command == commands.end())
        return Usage(tr("unknown command \"%1\"").arg(name));

    QCommandLineParser parser;
    SetUpParser(parser, *command);
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (parser.isSet(HelpOption)) {
        m_out << CommandHelp(*command) << Qt::flush;
        return ExitSuccess;
    }
    QStringList positional = parser.positionalArguments();
    positional.removeFirst(); // the command's name
    if (command->positionalCount == AtLeastOne && positional.isEmpty())
        return Usage(tr("%1 takes one or more arguments: %2").arg(name, command->synopsis));
    if (command->positionalCount != AtLeastOne && positional.size() != command->positionalCount)
        return Usage(tr("%1 takes %2 argument(s): %3").arg(name).arg(command->positionalCount).arg(command->synopsis));
    if (parser.isSet(MapsOption))
        m_mapsFolder = parser.value(MapsOption);

    try {
        return (this->*command->run)(parser, positional);
    } catch (const PlatformError& error) {
        Say(error.Text());
        return ExitError;
    }
}

std::optional<ThemeStream> Cli::LoadTheme(const QString& path, int& status)
{
    std::optional<ThemeStream> theme = LoadAcceptedTheme(path);
    if (!theme) {
        Say(QStringLiteral("%1: %2").arg(path, NotAThemeText()));
        status = ExitRefused;
    }
    return theme;
}

QString Cli::MapPathOf(MapKind kind) const
{
    if (!m_mapsFolder.isEmpty())
        return MapPath(m_mapsFolder, kind);
    return FindMapFile(m_programFolder, kind).value_or(MapPath(m_programFolder, kind));
}

std::optional<std::vector<BoundEntry>> Cli::BindMap(MapKind kind, qint64 themeSize, bool sayWhenMissing)
{
    const QString path = MapPathOf(kind);
    if (!QFileInfo::exists(path)) {
        if (sayWhenMissing)
            Say(MissingMapText(kind));
        return std::nullopt;
    }
    return BindMapEntries(path, kind, themeSize);
}

std::optional<BoundEntry> Cli::EntryNumbered(MapKind kind, const std::vector<BoundEntry>& entries, qint64 number,
                                             QString& refusal)
{
    if (number < 1 || number > qint64(entries.size())) {
        refusal = tr("%1 has no entry %2 (it has %3)").arg(MapFileName(kind)).arg(number).arg(entries.size());
        return std::nullopt;
    }
    const BoundEntry& entry = entries[size_t(number - 1)];
    if (!entry.fits) {
        refusal = entry.NoteText(kind);
        return std::nullopt;
    }
    return entry;
}

std::optional<qint64> Cli::EntryNumberOf(const QString& text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok || number < 1 || !text.front().isDigit())
        return std::nullopt;
    return number;
}

void Cli::Say(const QString& message)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_err << text << '\n' << Qt::flush;
}
