#pragma once

#include "base/Translations.h"
#include "maps/BoundEntry.h"
#include "maps/MapKind.h"
#include "theme/ThemeStream.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <vector>

// Exit statuses, as command-line tools have them: the work was done (diff: the themes are equal); a
// rule refused it and nothing was written (diff: the themes differ); the command line was wrong, or a
// file could not be read or written.
enum ExitStatus { ExitSuccess = 0, ExitRefused = 1, ExitUsage = 2, ExitFileError = 2 };

// The command-line tool. Each command reads its arguments, calls the core and prints what it found on
// standard output; every message goes to standard error.
class Cli
{
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    Cli();

    // arguments as main() got them, the program's name first.
    int Run(const QStringList& arguments);

private:
    using Runner = int (Cli::*)(const QCommandLineParser& parser, const QStringList& positional);
    using OptionAdder = void (Cli::*)(QCommandLineParser& parser) const;

    struct Command
    {
        QString name;
        QString synopsis; // what follows the command's name
        QString summary; // its line in the list of commands
        OptionAdder addOptions;
        Runner run;
        int positionalCount; // how many arguments it takes after its name; AtLeastOne: one or more
    };

    static constexpr int AtLeastOne = -1;
    [[nodiscard]] std::vector<Command> Commands() const;
    [[nodiscard]] QString GeneralHelp(bool withSummary = true) const; // the summary line too
    void SetUpParser(QCommandLineParser& parser, const Command& command) const;
    [[nodiscard]] QString CommandHelp(const Command& command) const;
    int Help(const QStringList& positional);
    int Usage(const QString& reason); // a wrong command line: the reason and where help is

    void InfoOptions(QCommandLineParser& parser) const;
    void ExportOptions(QCommandLineParser& parser) const;
    void ImportOptions(QCommandLineParser& parser) const;
    void SetOptions(QCommandLineParser& parser) const;
    void DiffOptions(QCommandLineParser& parser) const;
    void CheckMapsOptions(QCommandLineParser& parser) const;
    void ThumbnailOptions(QCommandLineParser& parser) const;
    void DiscoverOptions(QCommandLineParser& parser) const;

    int Info(const QCommandLineParser& parser, const QStringList& positional);
    int ExportPictures(const QCommandLineParser& parser, const QStringList& positional);
    int ImportPicture(const QCommandLineParser& parser, const QStringList& positional);
    int Set(const QCommandLineParser& parser, const QStringList& positional);
    int Diff(const QCommandLineParser& parser, const QStringList& positional);
    int CheckMaps(const QCommandLineParser& parser, const QStringList& positional);
    int Thumbnail(const QCommandLineParser& parser, const QStringList& positional);
    int Discover(const QCommandLineParser& parser, const QStringList& positional);

    // Steps that several commands share. Each tells the user itself what went wrong.
    // The theme at the path as the editor opens it, or the exit status when it is no theme or unreadable.
    std::optional<ThemeStream> LoadTheme(const QString& path, int& status);
    [[nodiscard]] QString MapPathOf(MapKind kind) const;
    // The kind's map entries bound to a theme of that size; nothing when the map file is missing, and
    // then the window's missing-map message is said when asked for.
    std::optional<std::vector<BoundEntry>> BindMap(MapKind kind, qint64 themeSize, bool sayWhenMissing);
    // Why entry number (counted from 1, as the lists number entries) cannot be written: the map has no
    // such entry, or the theme does not hold it. Empty when it can.
    [[nodiscard]] static QString EntryNumberRefusal(MapKind kind, const std::vector<BoundEntry>& entries,
                                                    qint64 number);
    // A positive decimal entry number, or nothing.
    [[nodiscard]] static std::optional<qint64> EntryNumberOf(const QString& text);
    void Say(const QString& message); // on standard error, one line per line of the message
    // The text make() gives with no catalogue installed: as the sources write it, in every language.
    template <typename Make> [[nodiscard]] static QString SourceText(const Make& make)
    {
        const SourceTexts untranslated(*QCoreApplication::instance());
        return make();
    }

    QTextStream m_out;
    QTextStream m_err;
    bool m_errIsTerminal = false;
    QString m_programFolder;
    QString m_mapsFolder; // given by --maps: the one folder looked in; otherwise the editor's own lookup
};
