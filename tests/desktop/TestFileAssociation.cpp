/*
 * Checks how the program is made the default application for theme files on a freedesktop.org
 * desktop, and how this is undone. Before each test the XDG variables are pointed into a fresh
 * temporary folder, so the functions under test write there and not in the user's own settings.
 * Most tests call ToggleAssociation, which registers or unregisters depending on what it finds,
 * and then read back the MIME package, the desktop entry and mimeapps.list. Small parsers written
 * here read the desktop entry the way a desktop would, so the escaping is checked from the
 * reader's side.
 */
#include "base/PlatformError.h"
#include "desktop/FileAssociation.h"
#include "support/Files.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {

const QString Ext = QStringLiteral("sty");
// The type that the registration derives for this extension; the expected file contents below
// spell it out again.
const QString MimeType = QStringLiteral("application/x-koravel-sty");

// A missing file, a folder and an empty file all read as empty bytes, so tests that must tell them
// apart also ask QFile::exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders on the way as well, since the data and config homes do not exist at the
// start of a test. The file is closed on return, so its bytes are on disk for whatever reads them
// next.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A string value of a desktop entry as a reader sees it: \s \n \t \r \\ unescaped.
QString UnescapeDesktopValue(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        // Taking the escaped character here keeps it from being read again: two backslashes
        // followed by "s" give one backslash and "s", not a backslash and a blank.
        const QChar c = value[++i];
        text += c == u's' ? QChar(u' ')
            : c == u'n'   ? QChar(u'\n')
            : c == u't'   ? QChar(u'\t')
            : c == u'r'   ? QChar(u'\r')
                          : c;
    }
    return text;
}

// The keys of the [Desktop Entry] group, values unescaped.
QHash<QString, QString> DesktopEntryKeys(const QByteArray& entry)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    // Keys count only between the [Desktop Entry] header and the next line that begins with "[".
    // The value is everything after the first "=", so it may contain further ones; of a key given
    // twice the last value stays.
    for (const QString& line : QString::fromUtf8(entry).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0).trimmed(), UnescapeDesktopValue(line.section(u'=', 1).trimmed()));
    }
    return keys;
}

// The command an Exec value starts, by the Desktop Entry rules: arguments split at blanks,
// a quoted argument keeps everything up to its closing quote, where a backslash escapes only
// '"', '`', '$' and '\'; %f stands for the file, %% for a percent sign. Empty on a malformed value.
std::optional<QStringList> ExpandExec(const QString& exec, const QString& file)
{
    QStringList arguments;
    QString current;
    // Tells an argument that is empty so far from no argument at all: a pair of quotes with
    // nothing between them yields an empty argument, while two blanks in a row yield none.
    bool inArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u' ') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            inArgument = true;
            // Runs to the closing quote and leaves i on it, so that the outer loop goes on behind
            // it. An argument does not end with its quote, only at a blank or at the end of the
            // value.
            for (++i; i < exec.size() && exec[i] != u'"'; ++i) {
                // Steps onto the escaped character, which is appended below: a backslash and "$"
                // give "$". Before any other character, or at the end of the value, a backslash
                // makes the value malformed.
                if (exec[i] == u'\\') {
                    if (++i == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i]))
                        return std::nullopt;
                } else if (exec[i] == u'%') {
                    if (++i == exec.size() || exec[i] != u'%')
                        return std::nullopt; // no field codes inside quotes
                } else if (QStringLiteral("`$").contains(exec[i])) {
                    return std::nullopt; // must have been escaped
                }
                current += exec[i];
            }
            // The value ended before the closing quote.
            if (i == exec.size())
                return std::nullopt;
        } else if (c == u'%') {
            // A lone percent sign at the end is malformed, as is any code other than %f and %%.
            if (++i == exec.size())
                return std::nullopt;
            inArgument = true;
            if (exec[i] == u'f')
                current += file;
            else if (exec[i] == u'%')
                current += u'%';
            else
                return std::nullopt;
        } else if (QStringLiteral("\t\n\"'\\><~|&;$*?#()`").contains(c)) {
            return std::nullopt; // reserved outside quotes
        } else {
            inArgument = true;
            current += c;
        }
    }
    // The last argument has no blank behind it to close it.
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// Every file below folder whose name or content mentions koravel.
QStringList FilesMentioningKoravel(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only the part of the path below the folder is searched, because the path of the
        // temporary folder itself may contain the name.
        if (path.mid(folder.size()).contains(QStringLiteral("koravel")) || ReadAll(path).contains("koravel"))
            found.append(path);
    }
    return found;
}

} // namespace

class TestFileAssociation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void registerFromNothingWritesTheThreeFiles();
    void unregisterRemovesOursOnly();
    void toggleTwiceFromNothingLeavesNothing();
    void decisionRestsOnTheFilesAtTheClick();
    void execLineKeepsTheProgramPath_data();
    void execLineKeepsTheProgramPath();
    void openingAThemeStartsTheProgramWithItsPath();
    void registerIntoAnUnwritableFolderThrows_data();
    void registerIntoAnUnwritableFolderThrows();
    void unregisterThatFailsSaysNothing();
    void defaultApplicationLine_data();
    void defaultApplicationLine();

private:
    QString DataHome() const { return m_home->filePath(QStringLiteral("data")); }
    QString ConfigHome() const { return m_home->filePath(QStringLiteral("config")); }

    // Optional so that init() can replace it: emplace() first destroys the old QTemporaryDir,
    // which deletes that folder with all its files, and then makes a new one.
    std::optional<QTemporaryDir> m_home;
};

// Qt Test calls this before each test function and each data row, so no registration is carried
// over from one to the next.
void TestFileAssociation::init()
{
    m_home.emplace();
    QVERIFY(m_home->isValid());
    // The folders themselves do not exist yet: registering creates them.
    qputenv("XDG_DATA_HOME", DataHome().toUtf8());
    qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
    // These comparisons also make sure that the paths follow the two variables before any test
    // writes or deletes something under them.
    QCOMPARE(AssociationMimePackagePath(Ext), DataHome() + "/mime/packages/koravel-sty.xml");
    QCOMPARE(AssociationDesktopEntryPath(Ext), DataHome() + "/applications/koravel-sty.desktop");
    QCOMPARE(MimeAppsListPath(), ConfigHome() + "/mimeapps.list");
}

void TestFileAssociation::registerFromNothingWritesTheThreeFiles()
{
    const QString program = QStringLiteral("/opt/koravel/bin/koravel");
    QVERIFY(!IsAssociated(Ext));
    // The return value is the new state: true after registering, false after unregistering.
    QCOMPARE(ToggleAssociation(Ext, program), true);
    QVERIFY(IsAssociated(Ext));

    QXmlStreamReader xml(ReadAll(AssociationMimePackagePath(Ext)));
    QStringList globs;
    QString type;
    // Only opening tags are looked at, and each of them must be in the shared-mime-info namespace.
    // The loop also ends at a syntax error, so hasError() is asked afterwards.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
        if (xml.name() == QStringLiteral("mime-type"))
            type = xml.attributes().value(QStringLiteral("type")).toString();
        if (xml.name() == QStringLiteral("glob"))
            globs << xml.attributes().value(QStringLiteral("pattern")).toString()
                    + " case-sensitive=" + xml.attributes().value(QStringLiteral("case-sensitive")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(type, MimeType);
    // Exactly one pattern, and marked case-sensitive.
    QCOMPARE(globs, QStringList {QStringLiteral("*.sty case-sensitive=true")});

    const QHash<QString, QString> keys = DesktopEntryKeys(ReadAll(AssociationDesktopEntryPath(Ext)));
    QCOMPARE(keys.value("Type"), QStringLiteral("Application"));
    QCOMPARE(keys.value("Icon"), QStringLiteral("koravel"));
    QCOMPARE(keys.value("MimeType"), MimeType + ';');
    // Read back by the rules of the Exec key, the line must give the program and the file as two
    // separate arguments.
    QCOMPARE(ExpandExec(keys.value("Exec"), "/t/a.sty"), QStringList({program, "/t/a.sty"}));

    // The whole file is compared: a list made from nothing holds this group and this line, nothing
    // more.
    QCOMPARE(ReadAll(MimeAppsListPath()),
             QByteArray("[Default Applications]\napplication/x-koravel-sty=koravel-sty.desktop;\n"));

    // Where the desktop's own tools are installed, they accept the files and the cache knows the glob.
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validator.isEmpty())
        QCOMPARE(QProcess::execute(validator, {AssociationDesktopEntryPath(Ext)}), 0);
    // The tool rebuilds this cache from the packages, so finding the pattern there shows that the
    // package was both accepted and processed. The "cs" at the end is the case-sensitive mark from
    // the XML.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty())
        QVERIFY(ReadAll(DataHome() + "/mime/globs2").contains("60:application/x-koravel-sty:*.sty:cs"));
}

void TestFileAssociation::unregisterRemovesOursOnly()
{
    const QByteArray otherPackage = "<?xml version=\"1.0\"?>\n"
                                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                    "<mime-type type=\"text/x-other\"><glob pattern=\"*.oth\"/></mime-type>\n"
                                    "</mime-info>\n";
    const QByteArray otherEntry = "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n";
    // Holds an entry for the same type by koravel.desktop, a name close to ours but not ours, in
    // two groups. Both must survive, together with the comment, the blank line and the other type.
    const QByteArray mimeApps = "# kept\n"
                                "[Added Associations]\n"
                                "application/x-koravel-sty=koravel.desktop;\n"
                                "\n"
                                "[Default Applications]\n"
                                "image/png=viewer.desktop;\n"
                                "application/x-koravel-sty=koravel.desktop;\n";
    WriteAll(DataHome() + "/mime/packages/other.xml", otherPackage);
    WriteAll(DataHome() + "/applications/other.desktop", otherEntry);
    WriteAll(MimeAppsListPath(), mimeApps);

    QCOMPARE(ToggleAssociation(Ext, "/usr/bin/koravel"), true);
    // Ours goes in front of the program already listed, which stays as the second choice. The line
    // under [Added Associations] is not touched.
    QVERIFY(ReadAll(MimeAppsListPath()).endsWith("application/x-koravel-sty=koravel-sty.desktop;koravel.desktop;\n"));
    QCOMPARE(ToggleAssociation(Ext, "/usr/bin/koravel"), false);

    QVERIFY(!IsAssociated(Ext));
    QVERIFY(!QFile::exists(AssociationMimePackagePath(Ext)));
    QVERIFY(!QFile::exists(AssociationDesktopEntryPath(Ext)));
    QCOMPARE(ReadAll(DataHome() + "/mime/packages/other.xml"), otherPackage);
    QCOMPARE(ReadAll(DataHome() + "/applications/other.desktop"), otherEntry);
    // Compared byte for byte, so the comment, the blank line and the order of the groups must come
    // back exactly.
    QCOMPARE(ReadAll(MimeAppsListPath()), mimeApps);
}

void TestFileAssociation::toggleTwiceFromNothingLeavesNothing()
{
    QCOMPARE(ToggleAssociation(Ext, "/usr/bin/koravel"), true);
    // Shows that the search does find a registration, so that the empty result below means
    // something.
    QVERIFY(!FilesMentioningKoravel(m_home->path()).isEmpty());
    QCOMPARE(ToggleAssociation(Ext, "/usr/bin/koravel"), false);
    QVERIFY(!IsAssociated(Ext));
    // The list was created by the first toggle, so the second one removes the file instead of
    // leaving an empty one.
    QVERIFY(!QFile::exists(MimeAppsListPath()));
    // Nor do the rebuilt caches, where the tools exist, remember our type.
    QCOMPARE(FilesMentioningKoravel(m_home->path()), QStringList());
}

void TestFileAssociation::decisionRestsOnTheFilesAtTheClick()
{
    // A MIME package under our name counts, whoever wrote it and whatever it holds.
    WriteAll(AssociationMimePackagePath(Ext), QByteArray());
    QVERIFY(IsAssociated(Ext));
    // Since the empty package counts as a registration, this click removes it instead of writing a
    // new one.
    QCOMPARE(ToggleAssociation(Ext, "/usr/bin/koravel"), false);
    QVERIFY(!QFile::exists(AssociationMimePackagePath(Ext)));

    // A registration removed from outside is registered anew by the next click.
    QCOMPARE(ToggleAssociation(Ext, "/usr/bin/koravel"), true);
    // Only the package goes; the desktop entry and the line in mimeapps.list stay. They do not
    // count for the decision, so the next click registers and returns true a second time.
    QVERIFY(QFile::remove(AssociationMimePackagePath(Ext)));
    QCOMPARE(ToggleAssociation(Ext, "/usr/bin/koravel"), true);
    QVERIFY(IsAssociated(Ext));
}

// Program paths with characters that are special in an Exec value. Two layers of escaping apply: a
// "$" is written with a backslash for the quoted argument, and that backslash is doubled for the
// string value. UnescapeDesktopValue and ExpandExec take the layers off again in reverse order.
void TestFileAssociation::execLineKeepsTheProgramPath_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("blanks") << "/opt/My Programs/Koravel Editor/koravel";
    QTest::newRow("double and single quotes") << "/home/u/\"best\" it's/koravel";
    QTest::newRow("dollar, backquote, backslash") << "/home/u/$HOME `id` back\\slash\\/koravel";
    // "%f" in a folder name must stay text, so the entry has to double each percent sign;
    // ExpandExec refuses a single one inside quotes.
    QTest::newRow("percent signs") << "/home/u/100% %f %%/koravel";
    // A raw line break would cut the Exec line in two, so it has to be written as an escape.
    QTest::newRow("tab, line break, two blanks") << "/home/u/a\tb\nc  d/koravel";
    QTest::newRow("shell characters") << "/home/u/a;b|c&d>e<f(g)*?#~/koravel";
    QTest::newRow("Cyrillic") << "/home/u/Программы/koravel";
}

void TestFileAssociation::execLineKeepsTheProgramPath()
{
    QFETCH(QString, program);
    // The file takes the place of %f after parsing, so its blanks and its "$" need no escaping and
    // must not split the argument.
    const QString theme = QStringLiteral("/home/u/Темы/my theme $1.sty");
    const QByteArray entry = AssociationDesktopEntry(Ext, program);
    const QList<QByteArray> lines = entry.split('\n');
    // DesktopEntryKeys keeps only the last of several equal keys, so the number of Exec lines is
    // checked on the raw text.
    QCOMPARE(std::count_if(lines.begin(), lines.end(), [](const QByteArray& line) { return line.startsWith("Exec="); }),
             1);
    // The round trip: whatever characters the path holds, reading the entry gives back the same
    // path and the theme as the only argument.
    QCOMPARE(ExpandExec(DesktopEntryKeys(entry).value("Exec"), theme), QStringList({program, theme}));
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validator.isEmpty()) {
        const QString path = m_home->filePath("koravel-sty.desktop");
        WriteAll(path, entry);
        QCOMPARE(QProcess::execute(validator, {path}), 0);
    }
}

void TestFileAssociation::openingAThemeStartsTheProgramWithItsPath()
{
    // Opens the theme as a file manager does: the type from the MIME cache, the default
    // application from mimeapps.list, the command from the desktop entry.
    const QString gio = QStandardPaths::findExecutable("gio");
    // Without gio nothing can open the file, and without update-mime-database there is no cache
    // from which to learn its type.
    if (gio.isEmpty() || QStandardPaths::findExecutable("update-mime-database").isEmpty())
        QSKIP("gio or update-mime-database is not installed");
    // A program in a folder whose name holds blanks, quotes, "$" and "\" that writes down its arguments.
    const QString folder = m_home->filePath("it's a \"test\" $HOME \\ `x`");
    const QString program = folder + "/koravel";
    // Writes the number of arguments and then each argument on a line of its own, into a file
    // beside the script. "$0" is the path it was started by, so this also shows that the odd
    // folder name arrived whole.
    WriteAll(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out\"\n");
    // A newly written file is not executable, and the desktop could not start it.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString theme = m_home->filePath("Мои темы/a b.sty");
    // The content is nothing but zero bytes, so the type has to come from the file name.
    WriteAll(theme, QByteArray(309800, '\0'));

    QCOMPARE(ToggleAssociation(Ext, program), true);
    QProcess open;
    open.start(gio, {"open", theme});
    QVERIFY(open.waitForFinished());
    QVERIFY2(open.exitCode() == 0, open.readAllStandardError().constData());
    // gio may return before the program it started has written its file, so the comparison is
    // repeated until it holds or the time is up. The leading 1 shows that the blanks in the path
    // did not split it into several arguments.
    QTRY_COMPARE(ReadAll(program + ".out"), "1\n" + theme.toUtf8() + '\n');
}

// The rows follow the order of writing: MIME package, desktop entry, mimeapps.list. Only the
// package decides whether the program counts as associated, so a failure at it leaves false, and a
// failure at one of the later files leaves true.
void TestFileAssociation::registerIntoAnUnwritableFolderThrows_data()
{
    QTest::addColumn<QString>("fileInTheWay"); // a file where a folder must be
    QTest::addColumn<QString>("failingFile");
    QTest::addColumn<bool>("associatedAfter"); // what was written before the failure stays
    QTest::newRow("data home") << "data"
                               << "data/mime/packages/koravel-sty.xml" << false;
    QTest::newRow("MIME packages") << "data/mime/packages"
                                   << "data/mime/packages/koravel-sty.xml" << false;
    QTest::newRow("applications") << "data/applications"
                                  << "data/applications/koravel-sty.desktop" << true;
    QTest::newRow("config home") << "config"
                                 << "config/mimeapps.list" << true;
}

void TestFileAssociation::registerIntoAnUnwritableFolderThrows()
{
    QFETCH(QString, fileInTheWay);
    QFETCH(QString, failingFile);
    QFETCH(bool, associatedAfter);
    // With a plain file in its place, the folder cannot be created.
    WriteAll(m_home->filePath(fileInTheWay), "not a folder");
    const QString expected = QStringLiteral("Cannot create file \"%1\". ").arg(m_home->filePath(failingFile));
    const QString error = ErrorTextOf([] { ToggleAssociation(Ext, "/usr/bin/koravel"); });
    QVERIFY2(error.startsWith(expected), qPrintable(error));
    // The reason comes from the system and its wording may differ, so the test only asks that some
    // text follows the fixed part.
    QVERIFY2(error.size() > expected.size(), "the reason is missing");
    QCOMPARE(IsAssociated(Ext), associatedAfter);
    // The file in the way belongs to someone else and must be neither replaced nor changed.
    QCOMPARE(ReadAll(m_home->filePath(fileInTheWay)), QByteArray("not a folder"));
}

void TestFileAssociation::unregisterThatFailsSaysNothing()
{
    // Our MIME package is a folder that cannot be deleted as a file; mimeapps.list is a folder.
    QVERIFY(QDir().mkpath(AssociationMimePackagePath(Ext) + "/inside"));
    // A folder cannot be read or written as a list, so this step fails as well.
    QVERIFY(QDir().mkpath(MimeAppsListPath() + "/inside"));
    WriteAll(AssociationDesktopEntryPath(Ext), "[Desktop Entry]\n");
    QVERIFY(IsAssociated(Ext));
    // Returns false without throwing, although the package is still there.
    QCOMPARE(ToggleAssociation(Ext, "/usr/bin/koravel"), false);
    QVERIFY(IsAssociated(Ext)); // the next start finds it again
    // The step after the failed one was still carried out: one file that cannot be deleted does
    // not keep the others from going.
    QVERIFY(!QFile::exists(AssociationDesktopEntryPath(Ext)));
}

// M stands for the MIME type and D for our desktop entry. The third column is what removing gives
// when applied to the second, which is not in every row the text of the first.
void TestFileAssociation::defaultApplicationLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("registered");
    QTest::addColumn<QByteArray>("unregistered");
    QTest::newRow("no list") << QByteArray() << QByteArray("[Default Applications]\nM=D;\n") << QByteArray();
    // The missing line break is added before the new group and stays after removal, so the list
    // ends one byte longer than it began.
    QTest::newRow("last line without a line break")
        << QByteArray("[Added Associations]\nx=y;")
        << QByteArray("[Added Associations]\nx=y;\n[Default Applications]\nM=D;\n")
        << QByteArray("[Added Associations]\nx=y;\n");
    // The new line goes after the last entry of the group, before the blank line that parts it
    // from the next one. The same key in the other group is left alone.
    QTest::newRow("group followed by another")
        << QByteArray("[Default Applications]\nimage/png=v.desktop;\n\n[Added Associations]\nM=o.desktop;\n")
        << QByteArray("[Default Applications]\nimage/png=v.desktop;\nM=D;\n\n[Added Associations]\nM=o.desktop;\n")
        << QByteArray("[Default Applications]\nimage/png=v.desktop;\n\n[Added Associations]\nM=o.desktop;\n");
    QTest::newRow("group at the end, last line without a line break")
        << QByteArray("[Default Applications]\nimage/png=v.desktop;")
        << QByteArray("[Default Applications]\nimage/png=v.desktop;\nM=D;\n")
        << QByteArray("[Default Applications]\nimage/png=v.desktop;\n");
    // The value had no closing semicolon; the rewritten line has one and keeps it after removal.
    QTest::newRow("another program's default goes second")
        << QByteArray("[Default Applications]\nM=o.desktop\n") << QByteArray("[Default Applications]\nM=D;o.desktop;\n")
        << QByteArray("[Default Applications]\nM=o.desktop;\n");
    // D is moved to the front and not listed twice. The rewritten line loses the blanks around "="
    // but keeps its CRLF ending, and the other lines stay as they are.
    QTest::newRow("ours already listed, CRLF, blanks around the equals sign")
        << QByteArray("# c\r\n[Default Applications]\r\nM = o.desktop;D;\r\nz=w;\r\n")
        << QByteArray("# c\r\n[Default Applications]\r\nM=D;o.desktop;\r\nz=w;\r\n")
        << QByteArray("# c\r\n[Default Applications]\r\nM=o.desktop;\r\nz=w;\r\n");
    // M2 and MM begin with the same letter but are other keys, so the whole key has to match. D
    // may also stand in another group or under another key without being removed.
    QTest::newRow("similar keys and other groups untouched")
        << QByteArray("[Removed Associations]\nM=D;\n[Default Applications]\nM2=D;\nMM=D;\n")
        << QByteArray("[Removed Associations]\nM=D;\n[Default Applications]\nM2=D;\nMM=D;\nM=D;\n")
        << QByteArray("[Removed Associations]\nM=D;\n[Default Applications]\nM2=D;\nMM=D;\n");
    // The header goes together with its last entry, while the blank line before it was there
    // already and stays.
    QTest::newRow("a group left empty goes, the others stay")
        << QByteArray("[Added Associations]\nx=y;\n\n")
        << QByteArray("[Added Associations]\nx=y;\n\n[Default Applications]\nM=D;\n")
        << QByteArray("[Added Associations]\nx=y;\n\n");
}

void TestFileAssociation::defaultApplicationLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, registered);
    QFETCH(QByteArray, unregistered);
    QCOMPARE(WithDefaultApplication(before, "M", "D"), registered);
    // Starts from the registered text, not from the result of the line above, so each function is
    // checked against the table on its own.
    QCOMPARE(WithoutDefaultApplication(registered, "M", "D"), unregistered);
}

QTEST_GUILESS_MAIN(TestFileAssociation)
#include "TestFileAssociation.moc"
