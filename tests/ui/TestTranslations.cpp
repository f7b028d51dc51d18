/*
 * Checks how a language is chosen, what a started program then shows, and whether the catalogue
 * files are complete. The choice is tested directly through ChooseLanguage, and from the
 * environment by starting this same executable again with --show-texts, which prints its texts for
 * the parent to compare. For the files, ReadCatalogue turns the XML into messages and Faults lists
 * what is wrong with them, once for the catalogue as it stands and once for a copy that lupdate
 * has brought up to date with the sources.
 */
#include "base/Translations.h"
#include "theme/ThemeStatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>

// Slots ending in _data supply the rows for the slot of the same name without that ending; Qt Test
// pairs them by name, so both must be renamed together.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void choosesTheFirstLanguageWithACatalogue_data();
    void choosesTheFirstLanguageWithACatalogue();
    void followsTheInterfaceLanguagesOfTheEnvironment_data();
    void followsTheInterfaceLanguagesOfTheEnvironment();
    void replacesTheCataloguesOfAnEarlierCall();
    void cataloguesAreFinished_data();
    void cataloguesAreFinished();
    void cataloguesHoldEveryTextOfTheSources_data();
    void cataloguesHoldEveryTextOfTheSources();
};

namespace {

// One message element of a catalogue. ReadCatalogue appends it with only the context set and fills
// in the rest as the child elements arrive.
struct CatalogueMessage
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished translation
};

// The text of a source or translation element; Linguist writes a control character as <byte value="xd"/>.
QString ElementText(QXmlStreamReader& xml)
{
    // The reader must stand on the start tag. It is left on the matching end tag, so the caller's
    // loop goes on with the next element.
    QString text;
    // Copied because the view returned by name() does not survive the next read.
    const QString name = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"byte")
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUShort(nullptr, 16));
        else if (xml.isEndElement() && xml.name() == name)
            break;
    }
    return text;
}

// Returns an empty list when the file cannot be opened. Messages keep the order of the file.
QList<CatalogueMessage> ReadCatalogue(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot read %s", qPrintable(path));
        return {};
    }
    QList<CatalogueMessage> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            // Applies to the messages that follow, until the next name element replaces it.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            // The check for an empty list protects last(), which needs at least one element.
            messages.last().source = ElementText(xml);
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            // The attributes have to be read first, since ElementText moves the reader past this
            // start tag.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = ElementText(xml);
        }
    }
    if (xml.hasError())
        qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// Sorted, so a translation may put its arguments in another order: "%1 of %2" and "%2: %1" both
// give %1, %2. Repeats are kept, so using an argument twice on one side only counts as a
// difference.
QStringList Placeholders(const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text))
        found << match.captured();
    std::sort(found.begin(), found.end());
    return found;
}

// What a translation must keep of its source: the %N arguments, the line breaks that join a message's
// lines, and a file filter's patterns after its first "|".
QString Fault(const CatalogueMessage& message)
{
    // A finished translation has no type, so whatever stands here is itself the fault and is
    // reported by its own word. Only the first fault of a message is returned, and an empty string
    // means there is none.
    if (!message.type.isEmpty())
        return message.type;
    if (message.translation.isEmpty())
        return QStringLiteral("empty");
    if (Placeholders(message.source) != Placeholders(message.translation))
        return QStringLiteral("other %N arguments: ") + message.translation;
    // Only carriage returns are counted; a lone line feed may differ between source and
    // translation.
    if (message.source.count(u'\r') != message.translation.count(u'\r'))
        return QStringLiteral("other CR LF line breaks: ") + message.translation;
    const qsizetype bar = message.source.indexOf(u'|');
    // The text before the bar may be translated, but from the bar on both must match:
    // "Themes|*.sty" needs a translation ending in "|*.sty". If the translation has no bar,
    // indexOf gives -1 and mid returns the whole text, which cannot equal one that starts with a
    // bar.
    if (bar >= 0 && message.source.mid(bar) != message.translation.mid(message.translation.indexOf(u'|')))
        return QStringLiteral("other file patterns: ") + message.translation;
    return {};
}

QStringList Faults(const QList<CatalogueMessage>& messages)
{
    QStringList faults;
    for (const CatalogueMessage& message : messages) {
        const QString fault = Fault(message);
        // The three-argument form of arg fills all places in one pass, so a %1 inside the source
        // text is printed as it stands and not replaced.
        if (!fault.isEmpty())
            faults << QStringLiteral("%1 \"%2\": %3").arg(message.context, message.source, fault);
    }
    return faults;
}

// The build passes the paths as one string with bars between them. Empty parts are skipped, so a
// bar at the end adds no empty path.
QStringList CatalogueFiles()
{
    return QString::fromUtf8(KORAVEL_TS_FILES).split(u'|', Qt::SkipEmptyParts);
}

// Shared by both catalogue tests. Each row is named after the file without its folder, which keeps
// failures readable.
void AddCatalogueRows()
{
    QTest::addColumn<QString>("catalogue");
    for (const QString& path : CatalogueFiles())
        QTest::newRow(qPrintable(path.section(u'/', -1))) << path;
}

// The texts a program started in this environment shows: the language chosen, a text of ours and
// two of Qt's own.
QStringList ShownTexts()
{
    // Both dialogs are built anew on each call and never shown: their texts are set during
    // construction, so older objects could still hold the previous language.
    QColorDialog colorDialog;
    QMessageBox question(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    return {StatusCaption(ThemeStatus::NotLoaded), colorDialog.windowTitle(),
            question.button(QMessageBox::Yes)->text()};
}

// Run as "TestTranslations --show-texts": starts as the program does and prints one text a line.
int ShowTexts(int argc, char** argv)
{
    QApplication application(argc, argv);
    // No language list is passed, so the choice follows the environment this process was started
    // in.
    const QString language = InstallTranslations(application);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    // The language comes first and the three texts after it, the order in which the expected lists
    // of the parent test are written.
    out << language << '\n' << ShownTexts().join(u'\n') << '\n';
    return 0;
}

} // namespace

// The third column differs from the second only where no listed language has a catalogue. German
// alone gives "ru" by default and "en" when English is passed as the fallback.
void TestTranslations::choosesTheFirstLanguageWithACatalogue_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("toolLanguage"); // for the command-line tool, English where none applies
    QTest::newRow("English") << QStringList {"en", "en-Latn-US", "en-US"} << "en"
                             << "en";
    QTest::newRow("British English takes the English catalogue") << QStringList {"en-GB", "en-Latn-GB"} << "en"
                                                                 << "en";
    QTest::newRow("Russian") << QStringList {"ru", "ru-Cyrl-RU", "ru-RU"} << "ru"
                             << "ru";
    QTest::newRow("Russian before English") << QStringList {"ru-RU", "en"} << "ru"
                                            << "ru";
    QTest::newRow("English before Russian") << QStringList {"en", "ru"} << "en"
                                            << "en";
    QTest::newRow("German, then English") << QStringList {"de-DE", "de", "en"} << "en"
                                          << "en";
    QTest::newRow("German alone") << QStringList {"de-DE", "de-Latn-DE", "de"} << "ru"
                                  << "en";
    QTest::newRow("Ukrainian, then Russian") << QStringList {"uk", "ru"} << "ru"
                                             << "ru";
    QTest::newRow("the C locale") << QStringList {"C"} << "ru"
                                  << "en";
    QTest::newRow("none") << QStringList() << "ru"
                          << "en";
}

void TestTranslations::choosesTheFirstLanguageWithACatalogue()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, language);
    QFETCH(QString, toolLanguage);
    QCOMPARE(ChooseLanguage(uiLanguages), language);
    // The second argument replaces the fallback alone; a language that is found in the list still
    // wins over it.
    QCOMPARE(ChooseLanguage(uiLanguages, QStringLiteral("en")), toolLanguage);
}

// The rows also fix the precedence of the variables: LC_ALL wins over LANG, and LANGUAGE over both
// LANG and the order of its own later entries. With LANGUAGE=de:en German is passed over for lack
// of a catalogue and English is taken.
void TestTranslations::followsTheInterfaceLanguagesOfTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("shown"); // the language, our status caption, Qt's colour dialog and Yes
    const QStringList english {"en", "Not loaded", "Select Color", "&Yes"};
    const QStringList russian {"ru", "Не загружен", "Выбор цвета", "&Да"};
    QTest::newRow("LANGUAGE=en") << QStringList {"LANGUAGE=en", "LANG=C.UTF-8"} << english;
    QTest::newRow("LANGUAGE=ru") << QStringList {"LANGUAGE=ru", "LANG=C.UTF-8"} << russian;
    QTest::newRow("LANG=C.UTF-8") << QStringList {"LANG=C.UTF-8"} << russian;
    QTest::newRow("LANG=en_US.UTF-8") << QStringList {"LANG=en_US.UTF-8"} << english;
    QTest::newRow("LC_ALL=en_GB.UTF-8 over LANG") << QStringList {"LC_ALL=en_GB.UTF-8", "LANG=ru_RU.UTF-8"} << english;
    QTest::newRow("LANGUAGE=de:en") << QStringList {"LANGUAGE=de:en", "LANG=de_DE.UTF-8"} << english;
    QTest::newRow("LANGUAGE=ru:en") << QStringList {"LANGUAGE=ru:en", "LANG=en_US.UTF-8"} << russian;
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList {"LANG=de_DE.UTF-8"} << russian;
}

void TestTranslations::followsTheInterfaceLanguagesOfTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, shown);
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    // The settings of whoever runs the test would otherwise leak into the child and decide the
    // language for rows that leave a variable out.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        childEnvironment.remove(QString::fromLatin1(name));
    for (const QString& setting : environment)
        childEnvironment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    // Lets the child create its widgets without a display.
    childEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show-texts")});
    // Gives false after 30 seconds, and also when the child could not be started.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Skipping empty parts drops the one after the last line break. A text that came out empty
    // would vanish too and leave the list too short to match.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), shown);
}

// The order of the calls matters. Russian after English shows that the English catalogues are
// gone, for they would still translate our caption; German last shows that the fallback works on
// an application that already has a language.
void TestTranslations::replacesTheCataloguesOfAnEarlierCall()
{
    QCOMPARE(InstallTranslations(*qApp, {QStringLiteral("en")}), QStringLiteral("en"));
    QCOMPARE(ShownTexts(), (QStringList {"Not loaded", "Select Color", "&Yes"}));
    QCOMPARE(InstallTranslations(*qApp, {QStringLiteral("ru")}), QStringLiteral("ru"));
    QCOMPARE(ShownTexts(), (QStringList {"Не загружен", "Выбор цвета", "&Да"}));
    QCOMPARE(InstallTranslations(*qApp, {QStringLiteral("de")}), QStringLiteral("ru"));
    QCOMPARE(ShownTexts(), (QStringList {"Не загружен", "Выбор цвета", "&Да"}));
}

void TestTranslations::cataloguesAreFinished_data()
{
    AddCatalogueRows();
}

void TestTranslations::cataloguesAreFinished()
{
    QFETCH(QString, catalogue);
    const QList<CatalogueMessage> messages = ReadCatalogue(catalogue);
    // An unreadable catalogue gives an empty list, which has no faults and would otherwise pass.
    QVERIFY(!messages.isEmpty());
    const QStringList faults = Faults(messages);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::cataloguesHoldEveryTextOfTheSources_data()
{
    AddCatalogueRows();
}

// The catalogue as `update_translations` would leave it after the sources' latest change: a text
// added or changed in the sources without a translation shows up as unfinished.
void TestTranslations::cataloguesHoldEveryTextOfTheSources()
{
    QFETCH(QString, catalogue);
    QTemporaryDir folder;
    // Works on a copy in a temporary folder, because lupdate rewrites the file it is given.
    const QString updated = folder.filePath(catalogue.section(u'/', -1));
    QVERIFY(QFile::copy(catalogue, updated));
    // QFile::copy carries the permissions over, so a copy of a read-only catalogue could not be
    // updated without this.
    QFile::setPermissions(updated, QFile::ReadOwner | QFile::WriteOwner);

    QProcess lupdate;
    QStringList arguments = QString::fromUtf8(KORAVEL_LUPDATE_OPTIONS).split(u' ', Qt::SkipEmptyParts);
    // The at sign makes lupdate read the names of the sources from the list file instead of the
    // command line.
    arguments << QStringLiteral("@" KORAVEL_SOURCE_LIST) << QStringLiteral("-ts") << updated;
    lupdate.start(QStringLiteral(KORAVEL_LUPDATE), arguments);
    QVERIFY(lupdate.waitForFinished(120000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    const QStringList faults = Faults(ReadCatalogue(updated));
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("Run the update_translations target and translate:\n") + faults.join(u'\n')));
}

int main(int argc, char** argv)
{
    // Decided before anything else is created, because ShowTexts makes its own QApplication and a
    // process may have only one. It also keeps the option away from qExec, which does not know it.
    if (argc == 2 && qstrcmp(argv[1], "--show-texts") == 0)
        return ShowTexts(argc, argv);
    QApplication application(argc, argv);
    TestTranslations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestTranslations.moc"
