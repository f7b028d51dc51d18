/*
 * Turns an argument list into one command call and an exit status. Run finds the command's name by
 * hand, because the options a parser must know depend on the command, and then looks it up in the
 * table that Commands builds. From that row it sets up a QCommandLineParser, checks the number of
 * arguments, stores the folder of --maps and calls the row's member function. The help texts are
 * made from the same table. The helpers at the end load themes and bind maps for the commands;
 * they read m_mapsFolder, so Run has to set it first. A PlatformError thrown by a command ends in
 * Run as a message and status 2.
 */
#include "cli/Cli.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"
#include "maps/MapLookup.h"
#include "theme/ThemeFile.h"

#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

// CommandNameIn spells this option out again as --maps and -maps, so a new name has to be given in
// both places.
static const QString MapsOption = QStringLiteral("maps");
static const QString HelpOption = QStringLiteral("help");

// A heading of QCommandLineParser's help text, in the language of Qt's own catalogue.
static QString ParserHeading(const char* heading)
{
    // The context has to be the parser's own class name: CommandHelp searches the parser's help
    // text for this heading, and finds it only when both come from the same catalogue entry. With
    // no Qt catalogue installed both are the English text.
    return QCoreApplication::translate("QCommandLineParser", heading);
}

// Needs a living QCoreApplication, which applicationDirPath() asks for the program's folder. Both
// streams buffer what they are given, hence the explicit flushes after output.
Cli::Cli()
    : m_out(stdout)
    , m_err(stderr)
    , m_errIsTerminal(isatty(STDERR_FILENO) == 1)
    , m_programFolder(QCoreApplication::applicationDirPath())
{ }

// Builds the table anew on each call, so the summaries come in the language installed at that
// moment. The order of the rows is their order in the help. The last value of a row is the number
// of arguments Run insists on: 2 for import-picture (THEME and PICTURE), 0 for check-maps, whose
// theme is the value of an option.
std::vector<Cli::Command> Cli::Commands() const
{
    return {
        {QStringLiteral("info"), QStringLiteral("THEME [--json]"),
         tr("Показать тему: её размер, тексты, цвета, жирность шрифтов, картинки и замечания карт."), &Cli::InfoOptions,
         &Cli::Info, 1},
        {QStringLiteral("export-pictures"), QStringLiteral("THEME --out DIR [--format png|bmp]"),
         tr("Записать все картинки из списка картинок темы в папку."), &Cli::ExportOptions, &Cli::ExportPictures, 1},
        {QStringLiteral("import-picture"),
         QStringLiteral("THEME --entry N PICTURE -o OUT [--fit fill|fit|stretch] [--dither]"),
         tr("Записать картинку BMP или JPEG размером 240x320 в пункт картинок N или любую картинку, подогнанную под "
            "240x320."),
         &Cli::ImportOptions, &Cli::ImportPicture, 2},
        {QStringLiteral("set"),
         QStringLiteral("THEME -o OUT [--name TEXT] [--clock FILE] [--dial FILE | --no-dial] [--color N=RRGGBB]... "
                        "[--transparency N=V]... [--bold N=0|1]..."),
         tr("Изменить тексты, цвета, прозрачность и жирность шрифтов темы."), &Cli::SetOptions, &Cli::Set, 1},
        {QStringLiteral("diff"), QStringLiteral("A.sty B.sty [--json]"),
         tr("Показать, чем различаются две темы: по полям и пунктам карт, затем по диапазонам байтов."),
         &Cli::DiffOptions, &Cli::Diff, 2},
        {QStringLiteral("check-maps"), QStringLiteral("[--theme THEME]"),
         tr("Проверить построчно каждый файл карты, который мог бы взять редактор, во всех папках, а если "
            "названа тема, то и по ней."),
         &Cli::CheckMapsOptions, &Cli::CheckMaps, 0},
        {QStringLiteral("thumbnail"), QStringLiteral("THEME OUT.png [--size N]"),
         tr("Записать первую картинку темы в PNG, вписав её в N точек (по умолчанию 256, не больше 1024)."),
         &Cli::ThumbnailOptions, &Cli::Thumbnail, 2},
        {QStringLiteral("discover"), QStringLiteral("THEME... --out DIR [--probe OUT.sty] [--json]"),
         tr("Сделать файлы карт для модели без карт: найти картинки её тем, а также цвета и жирность "
            "шрифтов, которые в них различаются."),
         &Cli::DiscoverOptions, &Cli::Discover, AtLeastOne},
    };
}

QString Cli::GeneralHelp(bool withSummary) const
{
    QString text = tr("Использование: %1 КОМАНДА [параметры] [аргументы]\n").arg(QCoreApplication::applicationName());
    if (withSummary)
        text += tr("Редактирует файлы тем .sty телефонов Samsung из командной строки.\n");
    text += tr("\nКоманды:\n");
    text +=
        QStringLiteral("  help [COMMAND]\n      %1\n").arg(tr("Показать справку, а если названа команда, то по ней."));
    for (const Command& command : Commands())
        text += QStringLiteral("  %1 %2\n      %3\n").arg(command.name, command.synopsis, command.summary);
    // The exit codes described here repeat the values of ExitStatus in Cli.h, and the search order
    // of the maps repeats what the map lookup does; a change there has to be made in this text
    // too.
    text += tr("\nПараметры:\n"
               "  --maps DIR        Искать colors.map, fontbold.map и pictures.map только в папке DIR.\n"
               "                    По умолчанию каждый ищется так же, как его ищет редактор, и берётся\n"
               "                    первый найденный: папка карт пользователя ($XDG_DATA_HOME/koravel/maps,\n"
               "                    по умолчанию ~/.local/share/koravel/maps), затем папка программы,\n"
               "                    затем koravel/maps в каждой папке $XDG_DATA_DIRS.\n"
               "  -h, --help        Показать справку; после команды - справку по этой команде.\n"
               "  --help-all        Показать эту справку и параметры всех команд.\n"
               "  -v, --version     Показать версию.\n\n"
               "Пункты нумеруются так же, как в списках редактора: N - это N-я строка пункта\n"
               "в файле карты, считая с 1. Цвет пишется как RRGGBB или #RRGGBB.\n\n"
               "Код завершения:\n"
               "  0  работа выполнена (diff: темы одинаковы).\n"
               "  1  проверка отказала по правилу, ничего не записано: файл не проходит\n"
               "     проверку размера темы, картинка не того размера, слишком длинный текст,\n"
               "     пункт, которого тема не вмещает (diff: темы различаются; check-maps: в строке\n"
               "     карты есть ошибка).\n"
               "  2  неверная командная строка (неизвестная команда или параметр, неверное\n"
               "     значение, команда не указана) или ошибка файла (файла нет, на его месте\n"
               "     папка, он не читается или не записывается, картинка испорчена);\n"
               "     check-maps: ни один файл карты не найден.\n");
    return text;
}

void Cli::SetUpParser(QCommandLineParser& parser, const Command& command) const
{
    // Makes "-maps DIR" mean the same as "--maps DIR". CommandNameIn accepts both spellings for
    // this reason.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(command.summary);
    // A plain option: the parser only records it, and Run answers it with CommandHelp.
    parser.addOption({{QStringLiteral("h"), HelpOption}, tr("Показать эту справку.")});
    parser.addOption({MapsOption,
                      tr("Искать файлы карт только в папке DIR, а не в папке карт пользователя, затем в папке "
                         "программы, затем в koravel/maps каждой папки $XDG_DATA_DIRS."),
                      QStringLiteral("DIR")});
    (this->*command.addOptions)(parser);
    // Only describes the argument for the help text, where it brings about the "Arguments:"
    // section that CommandHelp cuts off. The parser does not check how many arguments are given;
    // Run does.
    parser.addPositionalArgument(command.name, command.summary);
}

QString Cli::CommandHelp(const Command& command) const
{
    QCommandLineParser parser;
    SetUpParser(parser, command);
    // The parser's own usage line names the program by the path it was started with, and its list of
    // arguments repeats the summary: the options are taken from it, the rest is said here.
    const QString text = parser.helpText();
    // SetUpParser adds -h and --maps for whichever command it is given, so the help text has an
    // options section and this index is expected to be found; sliced() below must not get -1.
    const qsizetype options = text.indexOf(ParserHeading("Options:"));
    // Searched from the options heading onwards, so an earlier match cannot make the length
    // negative. With options at 40 and arguments at 300, the 260 characters between them are kept;
    // when there is no such heading (-1), everything to the end is.
    const qsizetype arguments = text.indexOf(ParserHeading("Arguments:"), options);
    return tr("Использование: %1 %2 %3\n%4\n\n")
               .arg(QCoreApplication::applicationName(), command.name, command.synopsis, command.summary)
        + text.sliced(options, (arguments < 0 ? text.size() : arguments) - options).trimmed() + u'\n';
}

// Returns the status as well, so that a caller can end with "return Usage(...)".
int Cli::Usage(const QString& reason)
{
    Say(QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), reason));
    Say(tr("Команды и их параметры: \"%1 help\".").arg(QCoreApplication::applicationName()));
    return ExitUsage;
}

// Looks at the first name only. Help that was asked for goes to standard output with status 0; an
// unknown name is a wrong command line and goes to standard error with status 2.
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
    return Usage(tr("неизвестная команда \"%1\"").arg(positional.constFirst()));
}

// The command's name is the first argument that is neither an option nor the folder of --maps.
static QString CommandNameIn(const QStringList& arguments)
{
    // Starts at 1 to pass over the program's name. For {prog, --maps, dir, info, a.sty} the step
    // at "--maps" also passes over "dir", and "info" is returned. "--maps=dir" is a single
    // argument and is skipped like other options. The value of another option is not recognised,
    // so such options belong after the command's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--maps") || argument == QStringLiteral("-maps"))
            ++i;
        else if (!argument.startsWith(u'-'))
            return argument;
    }
    // Run takes the empty name as "no command given".
    return QString();
}

int Cli::Run(const QStringList& arguments)
{
    const QString name = CommandNameIn(arguments);
    if (name.isEmpty()) {
        // Compares whole arguments, since without a command there is no parser to ask. The tests
        // below run in order, so --version wins over --help when both are given.
        const auto has = [&](const char* a, const char* b) {
            return arguments.contains(QLatin1String(a)) || arguments.contains(QLatin1String(b));
        };
        if (has("--version", "-v")) {
            m_out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n'
                  << Qt::flush;
            return ExitSuccess;
        }
        if (arguments.contains(QStringLiteral("--help-all"))) {
            // The manual page is made from this text, and its description already says what the
            // summary line says.
            m_out << GeneralHelp(false);
            // The line break belongs to the heading, so that the cut below begins with the first
            // option's line.
            const QString heading = ParserHeading("Options:") + u'\n';
            for (const Command& command : Commands()) {
                // Each command's options under a heading of its own, as a manual page has them.
                const QString help = CommandHelp(command);
                // Drops the usage line, the summary and the heading from the command's help,
                // leaving its list of options.
                m_out << tr("\nПараметры команды %1:\n").arg(command.name)
                      << help.sliced(help.indexOf(heading) + heading.size());
            }
            m_out.flush();
            return ExitSuccess;
        }
        if (has("--help", "-h")) {
            m_out << GeneralHelp() << Qt::flush;
            return ExitSuccess;
        }
        // No command at all: the help, on standard error, as a wrong command line.
        if (arguments.size() > 1)
            Say(QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), tr("не указана команда")));
        // Status 2 even when the program is started with no arguments, so a script that forgot the
        // command does not take the help for a success.
        m_err << GeneralHelp() << Qt::flush;
        return ExitUsage;
    }
    if (name == QStringLiteral("help")) {
        // Leaves "help" in the first place, the one CommandNameIn passes over as the program's
        // name: {prog, help, diff} becomes {help, diff}, and "diff" is found.
        QStringList rest = arguments.mid(arguments.indexOf(name));
        rest.first() = QCoreApplication::applicationName(); // the command named after it, if any
        const QString named = CommandNameIn(rest);
        return Help(named.isEmpty() ? QStringList() : QStringList {named});
    }

    // Kept until the command has run, because command below is an iterator into this vector.
    const std::vector<Command> commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& candidate) { return candidate.name == name; });
    if (command == commands.end())
        return Usage(tr("неизвестная команда \"%1\"").arg(name));

    QCommandLineParser parser;
    SetUpParser(parser, *command);
    // parse() only reports an error, whereas process() would end the program itself; this way the
    // message and the status come from Usage.
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    // Asked before the arguments are counted, so that "info --help" works without a theme.
    if (parser.isSet(HelpOption)) {
        m_out << CommandHelp(*command) << Qt::flush;
        return ExitSuccess;
    }
    QStringList positional = parser.positionalArguments();
    // From here on positional[0] is the command's own first argument, as the command functions and
    // positionalCount expect.
    positional.removeFirst(); // the command's name
    if (command->positionalCount == AtLeastOne && positional.isEmpty())
        return Usage(tr("команде %1 нужен хотя бы один аргумент (%2)").arg(name, command->synopsis));
    // The commands index positional without checking it, so they rely on this test: "diff a.sty"
    // has 1 argument instead of 2 and stops here.
    if (command->positionalCount != AtLeastOne && positional.size() != command->positionalCount)
        return Usage(
            tr("команде %1 нужно аргументов: %2 (%3)").arg(name).arg(command->positionalCount).arg(command->synopsis));
    // Must come before the command runs. An empty value counts as if the option were not given,
    // since the lookups test the folder with isEmpty().
    if (parser.isSet(MapsOption))
        m_mapsFolder = parser.value(MapsOption);

    try {
        return (this->*command->run)(parser, positional);
    } catch (const PlatformError& error) {
        Say(error.Text());
        return ExitFileError;
    }
}

std::optional<ThemeStream> Cli::LoadTheme(const QString& path, int& status)
{
    // A name that holds no file, or a folder, is an error of the file, not a refusal: the system's
    // reason with the file's name, as reading it whole gives them.
    const QFileInfo file(path);
    if (!file.exists() || file.isDir())
        (void)ReadWholeFile(path, 0);
    // On a refusal the message is said here and status becomes ExitRefused. Otherwise status keeps
    // the caller's value, so callers set it before the call and read it only when no theme comes
    // back.
    std::optional<ThemeStream> theme = LoadAcceptedTheme(path);
    if (!theme) {
        Say(QStringLiteral("%1: %2").arg(path, NotAThemeText()));
        status = ExitRefused;
    }
    return theme;
}

// Gives a path even when no map file is found: the place in the program's folder, or in the folder
// of --maps, which is not searched further. Callers have to check that the file exists, as BindMap
// does.
QString Cli::MapPathOf(MapKind kind) const
{
    if (!m_mapsFolder.isEmpty())
        return MapPath(m_mapsFolder, kind);
    return FindMapFile(m_programFolder, kind).value_or(MapPath(m_programFolder, kind));
}

std::optional<std::vector<BoundEntry>> Cli::BindMap(MapKind kind, qint64 themeSize, bool sayWhenMissing)
{
    const QString path = MapPathOf(kind);
    // No value means a missing file, which is different from a map that is there but has no
    // entries.
    if (!QFileInfo::exists(path)) {
        if (sayWhenMissing)
            Say(MissingMapText(kind));
        return std::nullopt;
    }
    return BindMapEntries(path, kind, themeSize);
}

QString Cli::EntryNumberRefusal(MapKind kind, const std::vector<BoundEntry>& entries, qint64 number)
{
    // Refuses numbers outside 1 to the size before anything is indexed. With 5 entries, 0 and 6
    // are refused, and 5 reads entries[4].
    if (number < 1 || number > qint64(entries.size()))
        return tr("в %1 нет пункта %2 (в нём пунктов: %3)").arg(MapFileName(kind)).arg(number).arg(entries.size());
    const BoundEntry& entry = entries[size_t(number - 1)];
    return entry.fits ? QString() : entry.NoteText(kind);
}

std::optional<qint64> Cli::EntryNumberOf(const QString& text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // The digit test turns away "+5", which toLongLong accepts. An empty text already fails the
    // conversion, so front() is not reached for it.
    if (!ok || number < 1 || !text.front().isDigit())
        return std::nullopt;
    return number;
}

void Cli::Say(const QString& message)
{
    QString text = message;
    // Brings Windows line ends down to a single line feed, so no carriage return reaches the
    // terminal or a log.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_err << text << '\n' << Qt::flush;
}
