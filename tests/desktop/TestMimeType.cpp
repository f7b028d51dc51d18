// The package's MIME type as the desktop sees it: installed into a scratch data folder beside the
// system's own MIME package, as the Debian package installs it beside shared-mime-info's, the cache made
// by update-mime-database, and a file's type asked of GIO (what GNOME, Xfce and xdg-open under them
// use) and of Qt's QMimeDatabase. A theme of any accepted size is a theme by its content, while a TeX
// style file, of the same extension, stays a TeX file.

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestMimeType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typesEachFile_data();
    void typesEachFile();

private:
    [[nodiscard]] QString Path(const QString& name) const { return m_dir.filePath(name); }
    [[nodiscard]] QProcessEnvironment Environment() const;

    QTemporaryDir m_dir;
};

static const QString ThemeType = QStringLiteral("application/x-koravel-sty");
static const QString TexType = QStringLiteral("text/x-tex");

QProcessEnvironment TestMimeType::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), Path("none"));
    return environment;
}

static bool Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                QString* out = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

void TestMimeType::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(Path("data/mime/packages")));
    QVERIFY(QFile::copy(QStringLiteral(KORAVEL_MIME_PACKAGE), Path("data/mime/packages/koravel.xml")));
    QVERIFY(QFile::copy(QStringLiteral(KORAVEL_SYSTEM_MIME_PACKAGE), Path("data/mime/packages/freedesktop.org.xml")));
    QVERIFY(QDir().mkpath(Path("none")));
    QVERIFY(Run(QStringLiteral(KORAVEL_UPDATE_MIME_DATABASE), {Path("data/mime")}, Environment()));

    // The demo theme, of the largest size, and its first 309800 bytes: a theme of the smallest.
    QVERIFY(Run(QStringLiteral(KORAVEL_MAKE_DEMO), {Path("largest.sty")}, Environment()));
    QFile largest(Path("largest.sty"));
    QVERIFY(largest.open(QIODevice::ReadOnly));
    const QByteArray theme = largest.readAll();
    QCOMPARE(theme.size(), 463436);
    for (const auto& [name, size] : {std::pair {"smallest.sty", 309800}, std::pair {"between.sty", 400000},
                                     std::pair {"theme-without-extension", 463436}}) {
        QFile file(Path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(theme.first(size)), qint64(size));
    }
    QVERIFY(QFile::copy(QStringLiteral(KORAVEL_TEST_DATA "/mime/koravel-notes.sty"), Path("koravel-notes.sty")));
    QFile oneLine(Path("one-line.sty"));
    QVERIFY(oneLine.open(QIODevice::WriteOnly));
    QVERIFY(oneLine.write("\\ProvidesPackage{one-line}\n") > 0);

    // Qt looks at the data folders when it first types a file: from here on it sees the scratch one.
    qputenv("XDG_DATA_HOME", Path("data").toUtf8());
    qputenv("XDG_DATA_DIRS", Path("none").toUtf8());
}

void TestMimeType::typesEachFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("the demo theme, 463436 bytes") << "largest.sty" << ThemeType;
    QTest::newRow("a theme of 309800 bytes") << "smallest.sty" << ThemeType;
    QTest::newRow("a theme of 400000 bytes") << "between.sty" << ThemeType;
    QTest::newRow("a theme by its content alone") << "theme-without-extension" << ThemeType;
    QTest::newRow("a TeX style file") << "koravel-notes.sty" << TexType;
    QTest::newRow("a TeX style file of one line") << "one-line.sty" << TexType;
}

void TestMimeType::typesEachFile()
{
    QFETCH(QString, name);
    QFETCH(QString, type);

    QString info;
    QVERIFY(Run(QStringLiteral(KORAVEL_GIO), {"info", "--attributes=standard::content-type", Path(name)}, Environment(),
                &info));
    QVERIFY2(info.contains(QStringLiteral("standard::content-type: %1\n").arg(type)), qPrintable(info));

    QCOMPARE(QMimeDatabase().mimeTypeForFile(Path(name)).name(), type);
}

QTEST_GUILESS_MAIN(TestMimeType)
#include "TestMimeType.moc"
