/*
 * Checks that theme edits made through RecordWrite can be undone and redone to the exact bytes.
 * RecordWrite runs a callable that writes to a ThemeStream and puts what it changed on a
 * QUndoStack as one step; UndoStep and RedoStep then move the stream back and forth and return the
 * range they touched, or nothing when no step is left. The tests compare the stream with copies
 * taken before and after, and cover writes that change nothing, fail halfway or exceed the step
 * limit. The last test checks the range type itself, whose end is exclusive.
 */
#include "base/PlatformError.h"
#include "editors/ColorEntry.h"
#include "editors/EditHistory.h"
#include "editors/FontWeight.h"
#include "pictures/PictureSlot.h"
#include "support/ThemeFixtures.h"
#include "theme/TextFields.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QImage>
#include <QTest>
#include <QUndoStack>

class TestEditHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoPutBackExactBytes_data();
    void undoAndRedoPutBackExactBytes();
    void writeOfEqualBytesIsStillOneStep();
    void callThatWritesNothingAddsNoStep();
    void withoutHistoryItIsThePlainWrite();
    void failedWriteKeepsWhatItChangedAsAStep();
    void newWriteAfterUndoDropsTheRedo();
    void historyKeepsTheLastHundredSteps();
    void aPictureStepKeepsOneCopyOfItsSlot();
    void rangeTouches_data();
    void rangeTouches();
};

// One value for each kind of edit that Apply can make, so a single test body can run them all from
// a table.
enum class Edit { ThemeName, Clock, Dial, ClearDial, Color, Transparency, FontWeight, Picture, ThirdSlotGrowth };

// The picture has the theme's own picture size, and one flat colour makes its content predictable.
static QImage Filled(QRgb colour)
{
    QImage picture(ThemeLayout::PictureWidth, ThemeLayout::PictureHeight, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The colour and the transparency edits share this entry address, but they write different bytes
// of the entry.
constexpr quint64 ColorAt = 0x2000;

// Makes one edit directly on the stream, with no knowledge of the history. The outcomes of the
// saves are dropped because the caller compares the bytes: an edit that was refused would leave
// them equal and fail there.
static void Apply(Edit edit, ThemeStream& stream)
{
    switch (edit) {
    case Edit::ThemeName:
        (void)SaveThemeName(stream, QStringLiteral("Осень"));
        break;
    case Edit::Clock:
        (void)SaveFileReference(stream, TextField::Clock, QStringLiteral("clock.swf"));
        break;
    case Edit::Dial:
        (void)SaveFileReference(stream, TextField::Dial, QStringLiteral("dial.swf"));
        break;
    case Edit::ClearDial:
        ClearDialReference(stream);
        break;
    case Edit::Color:
        WriteColor(stream, ColorAt, QStringLiteral("FF8000"));
        break;
    case Edit::Transparency:
        WriteTransparency(stream, ColorAt, 42);
        break;
    case Edit::FontWeight:
        WriteFontWeight(stream, 0x3000, true);
        break;
    case Edit::Picture:
        EncodePictureSlot(stream, ThemeLayout::PictureSlotOffsets[0], Filled(qRgb(255, 0, 0)));
        break;
    case Edit::ThirdSlotGrowth:
        EncodePictureSlot(stream, ThemeLayout::PictureSlotOffsets[2], Filled(qRgb(0, 0, 255)));
        break;
    }
}

void TestEditHistory::undoAndRedoPutBackExactBytes_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<qint64>("size");

    QTest::newRow("theme name") << Edit::ThemeName << SmallestTheme;
    QTest::newRow("screensaver reference") << Edit::Clock << SmallestTheme;
    QTest::newRow("dial reference") << Edit::Dial << SmallestTheme;
    QTest::newRow("dial reference cleared") << Edit::ClearDial << SmallestTheme;
    QTest::newRow("colour") << Edit::Color << SmallestTheme;
    QTest::newRow("transparency") << Edit::Transparency << SmallestTheme;
    QTest::newRow("font weight") << Edit::FontWeight << SmallestTheme;
    QTest::newRow("picture") << Edit::Picture << LargestTheme;
    // This edit writes beyond the end of the smallest theme, so undoing it must also shrink the
    // stream to its former size.
    QTest::newRow("third slot grows the theme") << Edit::ThirdSlotGrowth << SmallestTheme;
}

void TestEditHistory::undoAndRedoPutBackExactBytes()
{
    QFETCH(Edit, edit);
    QFETCH(qint64, size);
    ThemeStream stream(PatternTheme(size));
    const QByteArray before = stream.Bytes();
    QUndoStack history;

    RecordWrite(stream, &history, QStringLiteral("step"), [&] { Apply(edit, stream); });
    const QByteArray after = stream.Bytes();
    // Without a real change the undo checks below would pass on a history that does nothing, so
    // the patterned theme has to differ from what the edit writes.
    QVERIFY(after != before);
    QCOMPARE(history.count(), 1);
    QCOMPARE(history.undoText(), QStringLiteral("step"));

    // An arbitrary position, set after the write so that an undo that seeks and does not return is
    // noticed.
    stream.SetPosition(17);
    const std::optional<EditRange> undone = UndoStep(history);
    QVERIFY(undone);
    QCOMPARE(stream.Bytes(), before); // size included
    QCOMPARE(stream.Position(), 17); // a step moves no position
    // The reported range must hold a real difference. When the edit grew the theme, mid() cuts the
    // shorter copy at its end, so the slices differ in length as well.
    QVERIFY(before.mid(undone->offset, undone->end - undone->offset)
            != after.mid(undone->offset, undone->end - undone->offset));
    // Outside its range nothing differs.
    QCOMPARE(before.left(undone->offset), after.left(undone->offset));
    // Both tails start at the same offset, which holds because these edits overwrite or extend the
    // theme and do not shift later bytes. A start beyond the shorter copy gives an empty tail.
    QCOMPARE(before.mid(undone->end), after.mid(undone->end));

    QVERIFY(RedoStep(history));
    QCOMPARE(stream.Bytes(), after);
    QVERIFY(UndoStep(history));
    QCOMPARE(stream.Bytes(), before);
    // With the history used up, a further undo returns nothing and must leave the stream alone.
    QVERIFY(!UndoStep(history));
    QCOMPARE(stream.Bytes(), before);
}

void TestEditHistory::writeOfEqualBytesIsStillOneStep()
{
    ThemeStream stream(CountingTheme(64));
    QUndoStack history;
    RecordWrite(stream, &history, QStringLiteral("same"), [&] { WriteFontWeight(stream, 5, false); }); // byte 5 -> 0
    // The byte is 0 by now, so this write changes nothing; it still counts, because a step stands
    // for a write made, not for a difference found.
    RecordWrite(stream, &history, QStringLiteral("again"), [&] { WriteFontWeight(stream, 5, false); });
    QCOMPARE(history.count(), 2);
    const std::optional<EditRange> range = UndoStep(history);
    QVERIFY(range);
    // The newest step is undone first, and its range is empty since there is nothing to repaint.
    // The second undo then brings back the 5.
    QVERIFY(range->IsEmpty());
    QCOMPARE(stream.Bytes().at(5), '\0');
    QVERIFY(UndoStep(history));
    QCOMPARE(stream.Bytes(), CountingTheme(64));
}

void TestEditHistory::callThatWritesNothingAddsNoStep()
{
    ThemeStream stream(PatternTheme(SmallestTheme));
    QUndoStack history;
    // A refused name never reaches the stream, unlike a write of equal bytes, so no step is added.
    // A failed QCOMPARE here leaves only the lambda, but Qt Test still records the failure.
    RecordWrite(stream, &history, QStringLiteral("refused"),
                [&] { QCOMPARE(SaveThemeName(stream, QString(100, u'x')).result, SaveOutcome::Result::Refused); });
    RecordWrite(stream, &history, QStringLiteral("empty"), [&] {
        QCOMPARE(SaveFileReference(stream, TextField::Clock, QString()).result, SaveOutcome::Result::NothingToWrite);
    });
    QCOMPARE(history.count(), 0);
    QVERIFY(!history.canUndo());
}

void TestEditHistory::withoutHistoryItIsThePlainWrite()
{
    ThemeStream stream(CountingTheme(64));
    // A null history means the callable runs and nothing is recorded.
    RecordWrite(stream, nullptr, QStringLiteral("plain"), [&] { WriteColor(stream, 4, QStringLiteral("0C0B0A")); });
    QByteArray expected = CountingTheme(64);
    expected.replace(4, 3, QByteArray("\x0A\x0B\x0C", 3));
    QCOMPARE(stream.Bytes(), expected);
}

void TestEditHistory::failedWriteKeepsWhatItChangedAsAStep()
{
    ThemeStream stream(CountingTheme(64));
    QUndoStack history;
    const QString error = ErrorTextOf([&] {
        RecordWrite(stream, &history, QStringLiteral("half"), [&] {
            stream.SetPosition(10);
            stream.Write(QByteArray(4, '\xEE'));
            // Only byte 63 exists of the three this colour needs. Bytes 10 to 13 are already
            // overwritten when it throws.
            WriteColor(stream, 63, QStringLiteral("FFFFFF")); // past the end: throws
        });
    });
    // The exception passes through RecordWrite unchanged, yet the step is still recorded;
    // otherwise the four EE bytes could not be undone.
    QCOMPARE(error, StreamWriteErrorText());
    QCOMPARE(stream.Bytes().mid(10, 4), QByteArray(4, '\xEE'));
    QCOMPARE(history.count(), 1);
    QVERIFY(UndoStep(history));
    QCOMPARE(stream.Bytes(), CountingTheme(64));
}

void TestEditHistory::newWriteAfterUndoDropsTheRedo()
{
    ThemeStream stream(CountingTheme(64));
    QUndoStack history;
    RecordWrite(stream, &history, QStringLiteral("first"), [&] { WriteFontWeight(stream, 1, true); });
    QVERIFY(UndoStep(history));
    RecordWrite(stream, &history, QStringLiteral("second"), [&] { WriteFontWeight(stream, 2, true); });
    // Pushing a step onto a QUndoStack discards the undone ones above it, so "first" can no longer
    // be redone over "second".
    QVERIFY(!history.canRedo());
    QVERIFY(!RedoStep(history));
    QByteArray expected = CountingTheme(64);
    expected[2] = 1;
    QCOMPARE(stream.Bytes(), expected);
}

void TestEditHistory::historyKeepsTheLastHundredSteps()
{
    ThemeStream stream(QByteArray(200, '\0'));
    QUndoStack history;
    // QUndoStack accepts a limit only while it is empty, so this comes before the first write.
    history.setUndoLimit(HistoryLimit);
    // Step i sets byte i, which shows afterwards which steps survived. The 200 bytes must stay
    // more than HistoryLimit for the last write to fit.
    for (int i = 0; i <= HistoryLimit; ++i) // one step more than is kept
        RecordWrite(stream, &history, QString::number(i), [&] { WriteFontWeight(stream, quint64(i), true); });
    QCOMPARE(history.count(), HistoryLimit);
    QCOMPARE(HistoryBytes(history), qint64(HistoryLimit)); // one byte each
    while (UndoStep(history)) { }
    QByteArray expected(200, '\0');
    expected[0] = 1; // the oldest step was dropped: its byte stays written
    QCOMPARE(stream.Bytes(), expected);
}

void TestEditHistory::aPictureStepKeepsOneCopyOfItsSlot()
{
    ThemeStream stream(QByteArray(LargestTheme, '\0'));
    QUndoStack history;
    RecordWrite(stream, &history, QStringLiteral("white"),
                [&] { EncodePictureSlot(stream, ThemeLayout::PictureSlotOffsets[1], Filled(qRgb(255, 255, 255))); });
    // The step holds the slot's bytes once; keeping both the old and the new content would double
    // this figure.
    QCOMPARE(HistoryBytes(history), ThemeLayout::PictureSlotLength);
    QVERIFY(UndoStep(history));
    // Undoing must not add a second copy: the step still needs just one slot's worth of bytes to
    // be able to redo.
    QCOMPARE(HistoryBytes(history), ThemeLayout::PictureSlotLength);
}

void TestEditHistory::rangeTouches_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("touches");
    // The range is 10..20.
    QTest::newRow("ends where the range begins") << qint64(5) << qint64(5) << false;
    QTest::newRow("its last byte is the first") << qint64(5) << qint64(6) << true;
    QTest::newRow("inside") << qint64(12) << qint64(2) << true;
    QTest::newRow("begins on the last byte") << qint64(19) << qint64(3) << true;
    QTest::newRow("begins where the range ends") << qint64(20) << qint64(3) << false;
    // An overlap test of start < 20 and start + count > 10 would accept 12 with 0 bytes, so an
    // empty span needs its own answer.
    QTest::newRow("no bytes") << qint64(12) << qint64(0) << false;
}

void TestEditHistory::rangeTouches()
{
    QFETCH(qint64, start);
    QFETCH(qint64, count);
    QFETCH(bool, touches);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE((EditRange {10, 20}.Touches(start, count)), touches);
    // A default range is empty and touches nothing, even a span that starts at 0.
    QVERIFY(!EditRange {}.Touches(0, 100));
}

QTEST_GUILESS_MAIN(TestEditHistory)
#include "TestEditHistory.moc"
