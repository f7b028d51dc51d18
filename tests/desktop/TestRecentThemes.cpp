/*
 * Tests two lists of recently opened themes: the editor's own, kept in an ini file, and the
 * desktop's shared bookmark file. Pure list and XML steps are checked by handing in a value and
 * comparing the result, while the file steps run in a scratch folder that is renewed before each
 * test through the XDG variables. Bookmark output is read back by an independent parser here, so
 * the tests compare what another program would find. The last tests cover remembered visits, whose
 * writes have to be waited for before the files are looked at.
 */
#include "base/PlatformError.h"
#include "desktop/RecentThemes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// One program's entry within a bookmark. Times stay as text so that a test can compare them to the
// last digit. ParseXbel fills this by position, so the order of the fields matters.
struct Application
{
    QString name;
    QString exec;
    QString modified;
    // Also 0 when the attribute is missing or is not a number, since toInt() gives 0 then.
    int count = 0;
};

// One bookmark as read back, with attributes unescaped by the XML reader but the href still
// percent-encoded. ParseXbel fills it by position, so a field added or moved here must be matched
// there.
struct Bookmark
{
    QString href;
    QString added;
    QString modified;
    QString visited;
    QStringList mimeTypes;
    QStringList groups;
    QList<Application> applications;
};

// The bookmarks of a file as a reader of the freedesktop format sees them; nothing when it does not read.
std::optional<QList<Bookmark>> ParseXbel(const QByteArray& xbel)
{
    const QString bookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
    const QString mimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
    QList<Bookmark> bookmarks;
    QXmlStreamReader reader(xbel);
    while (!reader.atEnd()) {
        // Only start tags carry what is collected. After an error atEnd() turns true, so broken
        // input ends the loop and is reported below it.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // Elements are matched by namespace URI and not by prefix, so a writer may choose other
        // prefixes. The bookmark element itself belongs to no namespace.
        if (reader.name() == u"bookmark" && reader.namespaceUri().isEmpty()) {
            bookmarks.append({attributes.value("href").toString(),
                              attributes.value("added").toString(),
                              attributes.value("modified").toString(),
                              attributes.value("visited").toString(),
                              {},
                              {},
                              {}});
        } else if (reader.name() == u"mime-type" && reader.namespaceUri() == mimeNs && !bookmarks.isEmpty()) {
            // Nested elements belong to the bookmark opened last, which works because bookmarks
            // are appended at their start tag. The isEmpty() check keeps last() from being called
            // on an empty list.
            bookmarks.last().mimeTypes << attributes.value("type").toString();
        } else if (reader.name() == u"group" && reader.namespaceUri() == bookmarkNs && !bookmarks.isEmpty()) {
            // Reads on to the group's end tag, so the loop goes on after it.
            bookmarks.last().groups << reader.readElementText();
        } else if (reader.name() == u"application" && reader.namespaceUri() == bookmarkNs && !bookmarks.isEmpty()) {
            bookmarks.last().applications.append(
                {attributes.value("name").toString(), attributes.value("exec").toString(),
                 attributes.value("modified").toString(), attributes.value("count").toInt()});
        }
    }
    // A document cut short is an error too, so bookmarks gathered before the break are dropped and
    // not returned as a partial list.
    if (reader.hasError())
        return std::nullopt;
    return bookmarks;
}

// A visit that differs from the others only in path and time, so the tests can expect the same
// type, program name and command throughout.
RecentVisit Visit(const QString& path, const QDateTime& at)
{
    return {path, QStringLiteral("application/x-koravel-sty"), QStringLiteral("Koravel"),
            QStringLiteral("'koravel %u'"), at};
}

// Both times are in UTC, so their text ends in Z whatever the zone of the machine. First has no
// milliseconds and must still be written as 10:00:00.000Z, while Later shows that 250 ms survive.
const QDateTime First(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
const QDateTime Later(QDate(2026, 12, 2), QTime(11, 30, 15, 250), Qt::UTC);

// The form in which the tests expect a visit's time in the bookmark file, such as
// 2026-12-02T11:30:15.250Z for Later.
QString TimeOf(const QDateTime& at)
{
    return at.toString(Qt::ISODateWithMs);
}

// A file of the desktop as GTK writes it, with a comment, another program's file, and a theme that
// another program opened before.
const QByteArray GtkFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <!-- kept as it is -->
  <bookmark href="file:///home/u/notes%20and%20more.txt" added="2026-11-01T08:00:00.000001Z" modified="2026-11-01T08:00:00.000001Z" visited="2026-11-01T08:00:00.000001Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:groups>
          <bookmark:group>gedit</bookmark:group>
        </bookmark:groups>
        <bookmark:applications>
          <bookmark:application name="gedit" exec="&apos;gedit %u&apos;" modified="2026-11-01T08:00:00.000001Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
  <bookmark href="file:///themes/old.sty" added="2026-10-01T08:00:00Z" modified="2026-10-01T08:00:00Z" visited="2026-10-01T08:00:00Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="application/x-koravel-sty"/>
        <bookmark:applications>
          <bookmark:application name="xed" exec="&apos;xed %u&apos;" modified="2026-10-01T08:00:00Z" count="2"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

// The other program's bookmark of GtkFile, with everything in it.
void CheckNotesKept(const QByteArray& xbel, const Bookmark& notes)
{
    // Looks at the raw bytes, because ParseXbel skips comments. The line breaks and the indent
    // around the comment must survive as well.
    QVERIFY(xbel.contains("\n  <!-- kept as it is -->\n"));
    QCOMPARE(notes.href, QStringLiteral("file:///home/u/notes%20and%20more.txt"));
    // The six decimals would be lost if the time went through QDateTime, which holds milliseconds,
    // so this shows that the text is passed on as it stood.
    QCOMPARE(notes.added, QStringLiteral("2026-11-01T08:00:00.000001Z"));
    QCOMPARE(notes.modified, notes.added);
    QCOMPARE(notes.visited, notes.added);
    QCOMPARE(notes.mimeTypes, QStringList {"text/plain"});
    QCOMPARE(notes.groups, QStringList {"gedit"});
    // Guards the indexing below: a failed check returns from this helper at once. It does not
    // return from the calling test, which is marked as failed but runs on.
    QCOMPARE(notes.applications.size(), 1);
    QCOMPARE(notes.applications[0].name, QStringLiteral("gedit"));
    QCOMPARE(notes.applications[0].exec, QStringLiteral("'gedit %u'"));
    QCOMPARE(notes.applications[0].modified, notes.added);
    QCOMPARE(notes.applications[0].count, 3);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the one it is named after, and init() runs before each test and each row.
class TestRecentThemes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newestFirstWithoutRepeatsUpToTen_data();
    void newestFirstWithoutRepeatsUpToTen();
    void settingsKeepTheListInTheConfigFolder();
    void firstVisitMakesANewBookmarkFile();
    void visitsAreAddedKeepingEveryOtherEntry();
    void aSecondVisitCountsAndKeepsTheFirstTime();
    void anotherProgramsBookmarkGainsOurApplication();
    void aFileThatIsNoBookmarkFileIsLeftAlone_data();
    void aFileThatIsNoBookmarkFileIsLeftAlone();
    void aFolderInThePlaceOfTheFileIsAnError();
    void rememberedVisitsReachBothListsInTheirOrder();
    void aRememberedVisitKeepsTheEditorsListWhenTheDesktopsCannotBeWritten();

private:
    // Held by pointer so that init() can put a new folder in its place; the old one is deleted
    // with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Gives each test, and each data row, empty settings and desktop data. The config and data folders
// are only named here, not made, so the code under test has to create them when it first writes.
void TestRecentThemes::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toUtf8());
}

void TestRecentThemes::newestFirstWithoutRepeatsUpToTen_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("/t/%1.sty").arg(i);
    // Each row gives the list before, the path added and the list expected after.
    QTest::newRow("first") << QStringList() << "/t/a.sty" << QStringList {"/t/a.sty"};
    QTest::newRow("put before the others")
        << QStringList {"/t/a.sty"} << "/t/b.sty" << QStringList {"/t/b.sty", "/t/a.sty"};
    QTest::newRow("again: moved to the front, once") << QStringList {"/t/a.sty", "/t/b.sty", "/t/c.sty"} << "/t/b.sty"
                                                     << QStringList {"/t/b.sty", "/t/a.sty", "/t/c.sty"};
    // Ten entries plus a new one: /t/new.sty goes first, /t/1.sty to /t/9.sty follow and /t/10.sty
    // drops out.
    QTest::newRow("eleventh: the oldest goes") << ten << "/t/new.sty" << (QStringList {"/t/new.sty"} + ten.mid(0, 9));
    // A full list must not lose its oldest entry when the added path is already in it.
    QTest::newRow("the newest again: as it was") << ten << "/t/1.sty" << ten;
    QTest::newRow("relative: made whole")
        << QStringList() << "rel/x.sty" << QStringList {QDir::current().absoluteFilePath("rel/x.sty")};
}

void TestRecentThemes::newestFirstWithoutRepeatsUpToTen()
{
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    QCOMPARE(WithRecentTheme(before, added), after);
}

void TestRecentThemes::settingsKeepTheListInTheConfigFolder()
{
    QCOMPARE(SettingsPath(), m_dir->filePath(QStringLiteral("config/koravel/koravel.ini")));
    QCOMPARE(ReadRecentThemes(), QStringList());
    AddRecentTheme(QStringLiteral("/t/a.sty"));
    AddRecentTheme(QStringLiteral("/t/b.sty"));
    // Added a second time, a.sty moves before b.sty and is not listed twice.
    AddRecentTheme(QStringLiteral("/t/a.sty"));
    QVERIFY(QFile::exists(SettingsPath()));
    QCOMPARE(ReadRecentThemes(), QStringList({"/t/a.sty", "/t/b.sty"}));
    RemoveRecentTheme(QStringLiteral("/t/a.sty"));
    QCOMPARE(ReadRecentThemes(), QStringList({"/t/b.sty"}));
    AddRecentTheme(QStringLiteral("/t/c.sty"));
    ClearRecentThemes();
    QCOMPARE(ReadRecentThemes(), QStringList());

    // A list written by hand with repeats and more than ten entries is read as the first ten others.
    QFile file(SettingsPath());
    // Opening for writing empties the file, so nothing of the earlier calls remains. It must be
    // closed before the read below, or the text could still be in the buffer.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[RecentThemes]\nfiles=/a.sty, /a.sty, /1, /2, /3, /4, /5, /6, /7, /8, /9, /10\n");
    file.close();
    // Twelve entries are written, eleven of them different, and /10 is the one left out. Cutting
    // to ten before removing repeats would give only nine: /a.sty and /1 to /8.
    QCOMPARE(ReadRecentThemes(), QStringList({"/a.sty", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}));
}

void TestRecentThemes::firstVisitMakesANewBookmarkFile()
{
    // Non-Latin letters, a space and a # all need care in a URL: left as it is, the # would begin
    // a fragment and the path would end before it.
    const QString path = QStringLiteral("/themes/Моя тема #1.sty");
    AddToDesktopRecent({Visit(path, First)});
    QCOMPARE(DesktopRecentPath(), m_dir->filePath(QStringLiteral("data/recently-used.xbel")));
    QFile file(DesktopRecentPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto bookmarks = ParseXbel(file.readAll());
    QVERIFY(bookmarks);
    QCOMPARE(bookmarks->size(), 1);
    const Bookmark& bookmark = bookmarks->first();
    // Decoding the address must give back the exact path, while the checks below look at its
    // encoded form.
    QCOMPARE(QUrl(bookmark.href).toLocalFile(), path);
    QVERIFY(bookmark.href.startsWith(QStringLiteral("file:///themes/")));
    QVERIFY(!bookmark.href.contains(u' ') && !bookmark.href.contains(u'#')); // encoded
    QCOMPARE(bookmark.added, QStringLiteral("2026-12-01T10:00:00.000Z"));
    QCOMPARE(bookmark.modified, bookmark.added);
    QCOMPARE(bookmark.visited, bookmark.added);
    QCOMPARE(bookmark.mimeTypes, QStringList {"application/x-koravel-sty"});
    QCOMPARE(bookmark.applications.size(), 1);
    QCOMPARE(bookmark.applications[0].name, QStringLiteral("Koravel"));
    QCOMPARE(bookmark.applications[0].exec, QStringLiteral("'koravel %u'"));
    QCOMPARE(bookmark.applications[0].count, 1);
}

// Adds a theme that GtkFile does not hold: the two bookmarks there keep their places and the new
// one comes third, at the end.
void TestRecentThemes::visitsAreAddedKeepingEveryOtherEntry()
{
    const auto updated = WithRecentVisit(GtkFile, Visit(QStringLiteral("/themes/new.sty"), First));
    QVERIFY(updated);
    const auto bookmarks = ParseXbel(*updated);
    QVERIFY(bookmarks);
    QCOMPARE(bookmarks->size(), 3);
    CheckNotesKept(*updated, (*bookmarks)[0]);
    QCOMPARE((*bookmarks)[1].href, QStringLiteral("file:///themes/old.sty"));
    QCOMPARE((*bookmarks)[2].href, QStringLiteral("file:///themes/new.sty"));
    QCOMPARE((*bookmarks)[2].applications[0].name, QStringLiteral("Koravel"));
}

// The second visit is applied to the output of the first, so this also shows that the code can
// read what it wrote itself.
void TestRecentThemes::aSecondVisitCountsAndKeepsTheFirstTime()
{
    const QString path = QStringLiteral("/themes/new.sty");
    const auto once = WithRecentVisit(GtkFile, Visit(path, First));
    QVERIFY(once);
    const auto twice = WithRecentVisit(*once, Visit(path, Later));
    QVERIFY(twice);
    const auto bookmarks = ParseXbel(*twice);
    QVERIFY(bookmarks);
    QCOMPARE(bookmarks->size(), 3);
    const Bookmark& bookmark = (*bookmarks)[2];
    // The time of adding stays at the first visit; modified and visited move to the second.
    QCOMPARE(bookmark.added, QStringLiteral("2026-12-01T10:00:00.000Z"));
    QCOMPARE(bookmark.modified, QStringLiteral("2026-12-02T11:30:15.250Z"));
    QCOMPARE(bookmark.visited, bookmark.modified);
    // The same program visiting again raises the count of its one entry from 1 to 2 and adds no
    // second entry.
    QCOMPARE(bookmark.applications.size(), 1);
    QCOMPARE(bookmark.applications[0].count, 2);
    QCOMPARE(bookmark.applications[0].modified, bookmark.modified);
    CheckNotesKept(*twice, (*bookmarks)[0]);
}

// The theme is already bookmarked by xed, so the visit must join that bookmark and not make a
// third one.
void TestRecentThemes::anotherProgramsBookmarkGainsOurApplication()
{
    const auto updated = WithRecentVisit(GtkFile, Visit(QStringLiteral("/themes/old.sty"), Later));
    QVERIFY(updated);
    const auto bookmarks = ParseXbel(*updated);
    QVERIFY(bookmarks);
    QCOMPARE(bookmarks->size(), 2);
    const Bookmark& bookmark = (*bookmarks)[1];
    QCOMPARE(bookmark.added, QStringLiteral("2026-10-01T08:00:00Z"));
    QCOMPARE(bookmark.visited, QStringLiteral("2026-12-02T11:30:15.250Z"));
    // The bookmark already had this type, so it must not be listed twice.
    QCOMPARE(bookmark.mimeTypes, QStringList {"application/x-koravel-sty"});
    QCOMPARE(bookmark.applications.size(), 2);
    // The entry of xed keeps its count and its time, and ours comes after it with a count of its
    // own that starts at 1.
    QCOMPARE(bookmark.applications[0].name, QStringLiteral("xed"));
    QCOMPARE(bookmark.applications[0].count, 2);
    QCOMPARE(bookmark.applications[0].modified, QStringLiteral("2026-10-01T08:00:00Z"));
    QCOMPARE(bookmark.applications[1].name, QStringLiteral("Koravel"));
    QCOMPARE(bookmark.applications[1].count, 1);

    // A bookmark with no metadata of its own gets the whole of it.
    const QByteArray bare = "<xbel version=\"1.0\">\n" // no declaration, no namespaces
                            "  <bookmark href=\"file:///themes/old.sty\" added=\"2026-10-01T08:00:00Z\"/>\n</xbel>\n";
    const auto filled = WithRecentVisit(bare, Visit(QStringLiteral("/themes/old.sty"), Later));
    QVERIFY(filled);
    // The input declares no namespaces, so the output has to declare those it uses. An undeclared
    // prefix would be a parse error here, and a wrong URI would leave the list of applications
    // empty.
    const auto parsed = ParseXbel(*filled);
    QVERIFY2(parsed, filled->constData());
    QCOMPARE(parsed->size(), 1);
    QCOMPARE(parsed->first().added, QStringLiteral("2026-10-01T08:00:00Z"));
    QCOMPARE(parsed->first().applications.size(), 1);
    QCOMPARE(parsed->first().applications[0].name, QStringLiteral("Koravel"));
}

void TestRecentThemes::aFileThatIsNoBookmarkFileIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("content");
    // The rows fail in different ways: XML that breaks off, sound XML of another kind, and text
    // that is no XML at all.
    QTest::newRow("cut short") << GtkFile.left(GtkFile.size() / 2);
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>");
    QTest::newRow("no XML") << QByteArray("recent files: a, b");
}

// Checks the refusal twice: WithRecentVisit returns nothing, and AddToDesktopRecent leaves the
// file's bytes as they were. The latter must do so without throwing, unlike when the path cannot
// be used as a file.
void TestRecentThemes::aFileThatIsNoBookmarkFileIsLeftAlone()
{
    QFETCH(QByteArray, content);
    QVERIFY(!WithRecentVisit(content, Visit(QStringLiteral("/t/a.sty"), First)));
    // QFile does not create missing parent folders, and init() leaves the data folder unmade.
    QVERIFY(QDir().mkpath(QFileInfo(DesktopRecentPath()).absolutePath()));
    QFile file(DesktopRecentPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    AddToDesktopRecent({Visit(QStringLiteral("/t/a.sty"), First)});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestRecentThemes::aFolderInThePlaceOfTheFileIsAnError()
{
    // Makes a folder at the very path of the bookmark file, so it can be neither read nor written
    // as a file.
    QVERIFY(QDir().mkpath(DesktopRecentPath()));
    QVERIFY_THROWS_EXCEPTION(PlatformError, AddToDesktopRecent({Visit(QStringLiteral("/t/a.sty"), First)}));
}

void TestRecentThemes::rememberedVisitsReachBothListsInTheirOrder()
{
    // Many visits at once: they reach the files in the order they came, whatever the batches were.
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        // Forty visits go round twelve themes, so 0 to 3 are visited four times and 4 to 11 three
        // times. Each visit is a second later than the one before, which lets the times below tell
        // which visit was recorded.
        const QString path = QStringLiteral("/t/%1.sty").arg(i % 12);
        RememberRecentTheme(Visit(path, First.addSecs(i)));
        // Built one visit at a time by the same rule, this ends as 3, 2, 1, 0, 11, 10, 9, 8, 7, 6.
        expected = WithRecentTheme(expected, path);
    }
    QCOMPARE(ReadRecentThemes(), expected); // waits for the writes
    QFile file(DesktopRecentPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto bookmarks = ParseXbel(file.readAll());
    QVERIFY(bookmarks);
    // The limit of the editor's list does not apply to the desktop's file, which keeps all twelve.
    QCOMPARE(bookmarks->size(), 12);
    for (int i = 0; i < 12; ++i) {
        const Bookmark& bookmark = (*bookmarks)[i];
        // Bookmarks stay in the order of their first visit, as later visits update them in place.
        QCOMPARE(bookmark.href, QStringLiteral("file:///t/%1.sty").arg(i));
        QCOMPARE(bookmark.added, TimeOf(First.addSecs(i)));
        // Theme 3 was last visited at second 39 (36 + 3), and theme 4 at second 28 (24 + 4), as
        // second 40 is never reached.
        QCOMPARE(bookmark.visited, TimeOf(First.addSecs(i < 4 ? 36 + i : 24 + i))); // the last of its visits
        QCOMPARE(bookmark.applications[0].count, i < 4 ? 4 : 3);
    }

    // A change of the list after remembered visits comes after them.
    RememberRecentTheme(Visit(QStringLiteral("/t/last.sty"), Later));
    // Were this to overtake the remembered visit, last.sty would be added afterwards and stay in
    // the list.
    RemoveRecentTheme(QStringLiteral("/t/last.sty"));
    QCOMPARE(ReadRecentThemes(), expected.mid(0, RecentThemesLimit - 1)); // the oldest made room for it
}

// A remembered visit has no caller left to catch an error, so a failure of the desktop's file must
// show up as a warning and must not cost the editor its own entry.
void TestRecentThemes::aRememberedVisitKeepsTheEditorsListWhenTheDesktopsCannotBeWritten()
{
    QVERIFY(QDir().mkpath(DesktopRecentPath()));
    // Has to be set before the visit, as the warning may come at any time after it. The test also
    // fails if no such warning arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("recently-used.xbel")));
    RememberRecentTheme(Visit(QStringLiteral("/t/a.sty"), First));
    WaitForRecentThemes();
    QCOMPARE(ReadRecentThemes(), QStringList {"/t/a.sty"});
    // The folder standing in the way must not have been replaced by a file.
    QVERIFY(QFileInfo(DesktopRecentPath()).isDir());
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecentThemes)
#include "TestRecentThemes.moc"
