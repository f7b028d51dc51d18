/*
 * Checks where map files are looked for, using real folders below a temporary one. Qt Test calls
 * init before each test function and each data row, and init points the XDG variables into a new
 * temporary folder, so no run sees files or settings of the one before. Tests name folders by
 * short words such as "system1", which Folder turns into paths and Put fills with empty map files.
 * The expected paths are built by the same Folder and MapPath calls, then compared with what the
 * lookup functions return.
 */
#include "maps/MapLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each map file is looked up on its own: the user's maps folder, the program folder, then the system
// folders in the order $XDG_DATA_DIRS gives them.
class TestMapLookup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listsTheFoldersInOrder();
    void followsTheDefaultsOfTheDataFolders();
    void findsEachFileInTheFirstFolderThatHoldsIt_data();
    void findsEachFileInTheFirstFolderThatHoldsIt();
    void findsEachKindOnItsOwn();
    void aFolderInTheFilesPlaceHoldsIt();
    void listsAFolderThatComesTwiceOnce();

private:
    [[nodiscard]] QString Folder(const QString& name) const;
    void Put(const QString& folder, MapKind kind) const;

    // Replaced by init for each run. The assignment destroys the previous QTemporaryDir, which
    // deletes its folder with the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QString TestMapLookup::Folder(const QString& name) const
{
    // The program folder is searched as it stands, so it has no "koravel/maps" below it, unlike
    // the data folders.
    if (name == QLatin1String("program"))
        return m_dir->filePath(QStringLiteral("program"));
    if (name == QLatin1String("user"))
        return m_dir->filePath(QStringLiteral("home-data/koravel/maps"));
    // "system1" becomes <temporary folder>/system1/koravel/maps: the entry init writes into
    // XDG_DATA_DIRS plus the part the lookup appends.
    return m_dir->filePath(name + QStringLiteral("/koravel/maps")); // system1, system2
}

void TestMapLookup::Put(const QString& folder, MapKind kind) const
{
    // Makes missing parents too and succeeds if the folder is there, so several kinds can be put
    // into one folder.
    QDir().mkpath(Folder(folder));
    QFile file(MapPath(Folder(folder), kind));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestMapLookup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Set anew for each run because some tests unset or replace these variables.
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("home-data")).toUtf8());
    qputenv("XDG_DATA_DIRS",
            (m_dir->filePath(QStringLiteral("system1")) + u':' + m_dir->filePath(QStringLiteral("system2"))).toUtf8());
}

void TestMapLookup::listsTheFoldersInOrder()
{
    // None of these folders has been created yet, so the list must name them without asking
    // whether they exist.
    QCOMPARE(MapFolders(Folder("program")),
             QStringList({Folder("user"), Folder("program"), Folder("system1"), Folder("system2")}));
    QCOMPARE(UserMapsFolder(), Folder("user"));
}

void TestMapLookup::followsTheDefaultsOfTheDataFolders()
{
    // HOME is not set by init, so it has to be put back here. The results are taken first and
    // compared after the restore, because a failing QCOMPARE returns from the function at once.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", m_dir->path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    const QStringList folders = MapFolders(QStringLiteral("/opt/koravel"));
    const QString user = UserMapsFolder();
    qputenv("HOME", home);

    QCOMPARE(folders,
             QStringList({m_dir->filePath(".local/share/koravel/maps"), QStringLiteral("/opt/koravel"),
                          QStringLiteral("/usr/local/share/koravel/maps"), QStringLiteral("/usr/share/koravel/maps")}));
    QCOMPARE(user, m_dir->filePath(".local/share/koravel/maps"));
}

void TestMapLookup::findsEachFileInTheFirstFolderThatHoldsIt_data()
{
    QTest::addColumn<QStringList>("holding"); // the folders that hold the file
    QTest::addColumn<QString>("found"); // empty: none
    // Every combination of the four folders holding the file: the first in the order wins.
    const QStringList order {"user", "program", "system1", "system2"};
    // Mask 6 is binary 0110, so it gives the row "program+system1" with "program" as the one
    // found. Mask 0 is left out because constFirst needs a list that is not empty; the row after
    // the loop covers it.
    for (int mask = 1; mask < 16; ++mask) {
        QStringList holding;
        for (int bit = 0; bit < 4; ++bit) {
            if (mask & (1 << bit))
                holding.append(order[bit]);
        }
        QTest::newRow(qPrintable(holding.join(u'+'))) << holding << holding.constFirst();
    }
    QTest::newRow("missing from every folder") << QStringList {} << QString();
}

void TestMapLookup::findsEachFileInTheFirstFolderThatHoldsIt()
{
    QFETCH(QStringList, holding);
    QFETCH(QString, found);
    for (const MapKind kind : AllMapKinds) {
        for (const QString& folder : holding)
            Put(folder, kind);
    }
    // Holds one optional path per kind, indexed by the number of the kind.
    const auto all = FindMapFilesIn(MapFolders(Folder("program")));
    for (const MapKind kind : AllMapKinds) {
        const std::optional<QString> path = FindMapFile(Folder("program"), kind);
        if (found.isEmpty())
            QVERIFY(!path);
        else
            QCOMPARE(path.value_or(QString()), MapPath(Folder(found), kind));
        QCOMPARE(all[size_t(kind)], path); // the three at once find the same
    }
}

void TestMapLookup::findsEachKindOnItsOwn()
{
    Put("program", MapKind::FontBold);
    Put("system2", MapKind::FontBold);
    Put("user", MapKind::Pictures);
    Put("system1", MapKind::Pictures);
    // Colors lies in the last folder alone while the other kinds lie further up, so a lookup that
    // chose one folder for all kinds would fail here.
    Put("system2", MapKind::Colors);
    QCOMPARE(FindMapFile(Folder("program"), MapKind::Colors).value_or(QString()),
             MapPath(Folder("system2"), MapKind::Colors));
    QCOMPARE(FindMapFile(Folder("program"), MapKind::FontBold).value_or(QString()),
             MapPath(Folder("program"), MapKind::FontBold));
    QCOMPARE(FindMapFile(Folder("program"), MapKind::Pictures).value_or(QString()),
             MapPath(Folder("user"), MapKind::Pictures));
    Put("user", MapKind::FontBold); // the user's own map wins over the one beside the program
    QCOMPARE(FindMapFile(Folder("program"), MapKind::FontBold).value_or(QString()),
             MapPath(Folder("user"), MapKind::FontBold));
    // A folder list of the caller's own
    QCOMPARE(FindMapFileIn({Folder("system1"), Folder("user")}, MapKind::Pictures).value_or(QString()),
             MapPath(Folder("system1"), MapKind::Pictures));
    // Colors exists in system2, but that folder is not in the given list and must not be searched.
    QVERIFY(!FindMapFileIn({Folder("system1")}, MapKind::Colors));
}

void TestMapLookup::aFolderInTheFilesPlaceHoldsIt()
{
    // So the reading reports it, as it does in the program folder, instead of a file further down
    // being used unseen.
    QVERIFY(QDir().mkpath(MapPath(Folder("user"), MapKind::Colors)));
    Put("program", MapKind::Colors);
    Put("system1", MapKind::Colors);
    QCOMPARE(FindMapFile(Folder("program"), MapKind::Colors).value_or(QString()),
             MapPath(Folder("user"), MapKind::Colors));
    // The lookup of all kinds together must treat a folder in the file's place as the single
    // lookup does.
    QCOMPARE(FindMapFilesIn(MapFolders(Folder("program")))[size_t(MapKind::Colors)],
             FindMapFile(Folder("program"), MapKind::Colors));
}

void TestMapLookup::listsAFolderThatComesTwiceOnce()
{
    // The program run from the user's maps folder, and a system folder named twice.
    qputenv("XDG_DATA_DIRS",
            (m_dir->filePath(QStringLiteral("system1")) + u':' + m_dir->filePath(QStringLiteral("system1/"))).toUtf8());
    // The trailing slashes must not make a folder count as a different one. The first mention
    // keeps its place, so the user's folder stays in front.
    QCOMPARE(MapFolders(Folder("user") + u'/'), QStringList({Folder("user"), Folder("system1")}));
}

QTEST_GUILESS_MAIN(TestMapLookup)
#include "TestMapLookup.moc"
