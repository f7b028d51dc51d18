// The progress count of the command-line tool: shown only on a terminal, only once a batch has run
// for a second, and erased before other output takes its line.

#include "cli/Progress.h"

#include <QTest>

class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void showsAfterASecondOnATerminal_data();
    void showsAfterASecondOnATerminal();
};

void TestProgress::showsAfterASecondOnATerminal_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<qint64>("elapsed"); // milliseconds when the count is shown
    QTest::addColumn<QString>("written");
    QTest::newRow("a terminal, at once") << true << qint64(999) << QString();
    QTest::newRow("a terminal, after a second") << true << qint64(1000) << QStringLiteral("\rExporting 2/5\r\x1b[K");
    QTest::newRow("a pipe, after a minute") << false << qint64(60000) << QString();
}

void TestProgress::showsAfterASecondOnATerminal()
{
    QFETCH(bool, terminal);
    QFETCH(qint64, elapsed);
    QFETCH(QString, written);
    QString text;
    QTextStream out(&text);
    qint64 now = 500;
    {
        Progress progress(out, terminal, QStringLiteral("Exporting"), 5, [&] { return now; });
        now += elapsed;
        progress.Show(2);
    } // erased at the end of the batch
    QCOMPARE(text, written);
}

QTEST_GUILESS_MAIN(TestProgress)
#include "TestProgress.moc"
