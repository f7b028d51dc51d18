/*
 * Checks how the theme name and the clock and dial file references are saved, refused, cleared and
 * read back. A save test starts from a stream filled with 0x5A, makes one call, edits a second
 * filled theme into the expected result and compares the whole stream, so a write that strays
 * outside its field fails like a wrong one inside it. The name is expected at offset 8 with 100
 * bytes, the clock reference at 775 and the dial reference at 1287 with 256 bytes each. Limits are
 * measured in UTF-8 bytes, and the rows sit on both sides of them.
 */
#include "base/PlatformError.h"
#include "theme/TextFields.h"
#include "theme/ThemeStream.h"

#include <QTest>

// A small theme: every fixed text field lies inside it, and every byte is non-zero, so a zero fill
// and any byte written outside a field show up.
static QByteArray FilledTheme()
{
    // The dial reference reaches furthest, to 1287 + 256 = 1543, so 1600 bytes leave filler behind
    // it that would show an overrun.
    return QByteArray(1600, '\x5A');
}

// A stored field: the content, then zero bytes up to the field's length.
static QByteArray Field(const QByteArray& content, qsizetype length)
{
    // Content must fit in length: a negative count makes an empty fill, so longer content would
    // come back uncut.
    return content + QByteArray(length - content.size(), '\0');
}

// The letter is one QChar but two bytes in UTF-8, so Cyrillic(50) has 50 characters and takes 100
// bytes. That tells a limit on bytes from a limit on characters.
static QString Cyrillic(int count)
{
    return QString(count, QChar(u'Ж'));
}

// Refusals are compared whole, with the line break in the middle. The limit of 99 leaves room for
// one zero byte in the 100-byte field.
static const QString NameMessage =
    QStringLiteral("Превышена допустимая длина названия темы!\r\nМаксимальная длина составляет: 99 символов.");
// The 51 covers the file name alone, not the folder stored in front of it.
static const QString ClockMessage =
    QStringLiteral("Превышена допустимая длина названия файла часов!\r\nМаксимальная длина составляет: 51 символ.");
static const QString DialMessage = QStringLiteral(
    "Превышена допустимая длина названия файла набора номера!\r\nМаксимальная длина составляет: 51 символ.");
static const QString CharsMessage = QStringLiteral("Символы */>|<?\\:\" недопустимы в названии файла!");

// Test columns carry their values by meta-type, so both types are declared before a table uses
// them.
Q_DECLARE_METATYPE(TextField)
Q_DECLARE_METATYPE(SaveOutcome::Result)

class TestTextFields : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then the slot of the same name once per row,
    // so the names of a pair must change together.
    void themeNameSave_data();
    void themeNameSave();
    void fileReferenceSave_data();
    void fileReferenceSave();
    void ordinaryFileNamesHaveNoBadChars();
    void shownFieldText_data();
    void shownFieldText();
    void savedTextReadsBack_data();
    void savedTextReadsBack();
    void counterCountsUtf8Bytes_data();
    void counterCountsUtf8Bytes();
    void clearingTheDialReferenceZeroFillsItAlone();
};

// 49 * 2 + 1 = 99 bytes pass and 50 * 2 = 100 do not. Unlike a file reference, a theme name may be
// empty, which zeroes the field, and may hold a slash.
void TestTextFields::themeNameSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("99 ASCII bytes") << QString(99, u'a') << true;
    QTest::newRow("100 ASCII bytes") << QString(100, u'a') << false;
    QTest::newRow("49 Cyrillic letters and a digit, 99 bytes") << Cyrillic(49) + u'7' << true;
    QTest::newRow("50 Cyrillic letters, 100 bytes") << Cyrillic(50) << false;
    QTest::newRow("a short name over longer stored bytes") << QStringLiteral("Осень") << true;
    QTest::newRow("an empty name clears the field") << QString() << true;
    QTest::newRow("a slash is allowed in a theme name") << QStringLiteral("AC/DC") << true;
}

void TestTextFields::themeNameSave()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    ThemeStream stream(FilledTheme());

    const SaveOutcome outcome = SaveThemeName(stream, name);
    // Set only for a refusal, so an accepted row that is refused fails with the message it got.
    const std::optional<QString> refusal =
        outcome.result == SaveOutcome::Result::Refused ? std::optional(outcome.refusal) : std::nullopt;

    // An accepted name replaces all 100 bytes: the five letters of the short row take 10, and 90
    // zeros must cover the old filler behind them. After a refusal the filled theme is expected as
    // it was.
    QByteArray expected = FilledTheme();
    if (accepted) {
        QVERIFY2(!refusal, qPrintable(refusal.value_or(QString())));
        expected.replace(8, 100, Field(name.toUtf8(), 100));
    } else {
        QVERIFY(refusal);
        QCOMPARE(*refusal, NameMessage);
    }
    QCOMPARE(stream.Bytes(), expected);
}

void TestTextFields::fileReferenceSave_data()
{
    QTest::addColumn<TextField>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<SaveOutcome::Result>("result");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QByteArray>("written"); // the field's 256 bytes after a write

    using Result = SaveOutcome::Result;
    // The folders are 19 and 24 bytes long, so a 51-byte name is stored as 19 + 51 = 70 or 24 + 51
    // = 75 bytes.
    const QByteArray clock("/Media/Other files/");
    const QByteArray dial("/Media/Images/Wallpaper/");
    // The extension counts towards the limit: 47 + 4 = 51 bytes fit, 48 + 4 = 52 do not.
    const QString name51 = QString(47, u'c') + QStringLiteral(".swf");
    const QString name52 = QString(48, u'c') + QStringLiteral(".swf");

    QTest::newRow("clock, 51 bytes written as 70")
        << TextField::Clock << name51 << Result::Written << QString() << Field(clock + name51.toUtf8(), 256);
    QTest::newRow("clock, 52 bytes refused")
        << TextField::Clock << name52 << Result::Refused << ClockMessage << QByteArray();
    // 26 letters make 52 bytes, one too many; 25 letters and a digit make 51 and pass.
    QTest::newRow("clock, 26 Cyrillic letters refused")
        << TextField::Clock << Cyrillic(26) << Result::Refused << ClockMessage << QByteArray();
    QTest::newRow("clock, 25 Cyrillic letters and a digit written")
        << TextField::Clock << Cyrillic(25) + u'1' << Result::Written << QString()
        << Field(clock + (Cyrillic(25) + u'1').toUtf8(), 256);
    QTest::newRow("dial, 51 bytes written as 75")
        << TextField::Dial << name51 << Result::Written << QString() << Field(dial + name51.toUtf8(), 256);
    QTest::newRow("dial, 52 bytes refused")
        << TextField::Dial << name52 << Result::Refused << DialMessage << QByteArray();
    // An empty name is neither written nor refused: there is no message, and the stored reference
    // stays.
    QTest::newRow("clock, empty edit") << TextField::Clock << QString() << Result::NothingToWrite << QString()
                                       << QByteArray();
    QTest::newRow("dial, empty edit") << TextField::Dial << QString() << Result::NothingToWrite << QString()
                                      << QByteArray();
    // The character test comes before the length test.
    QTest::newRow("clock, too long and a colon")
        << TextField::Clock << name52 + u':' << Result::Refused << CharsMessage << QByteArray();
    // Each character is tried alone in a short name that is otherwise accepted, for both fields,
    // so losing one from the check fails its own two rows.
    for (QChar bad : QStringLiteral("*/>|<?\\:\"")) {
        const QString name = QStringLiteral("a%1b.swf").arg(bad);
        QTest::addRow("clock, %s", qPrintable(name))
            << TextField::Clock << name << Result::Refused << CharsMessage << QByteArray();
        QTest::addRow("dial, %s", qPrintable(name))
            << TextField::Dial << name << Result::Refused << CharsMessage << QByteArray();
    }
}

void TestTextFields::fileReferenceSave()
{
    QFETCH(TextField, field);
    QFETCH(QString, name);
    QFETCH(SaveOutcome::Result, result);
    QFETCH(QString, refusal);
    QFETCH(QByteArray, written);
    ThemeStream stream(FilledTheme());

    const SaveOutcome outcome = SaveFileReference(stream, field, name);

    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.refusal, refusal);
    // Stays the untouched theme for a refusal and for an empty edit; only a written row changes
    // it.
    QByteArray expected = FilledTheme();
    if (result == SaveOutcome::Result::Written)
        expected.replace(field == TextField::Clock ? 775 : 1287, 256, written);
    QCOMPARE(stream.Bytes(), expected);
}

// Guards against a check that is too strict: spaces, brackets, a hyphen, a dot, Cyrillic letters
// and an empty string all pass.
void TestTextFields::ordinaryFileNamesHaveNoBadChars()
{
    QVERIFY(!HasBadFileNameChars(QString()));
    QVERIFY(!HasBadFileNameChars(QStringLiteral("Мой файл (1) - копия.swf")));
}

// The rows pin two rules: the text ends at a zero byte, yet the bytes behind that zero still count
// for the UTF-8 check and for finding the last slash. One malformed sequence empties the whole
// text, even where good letters precede it.
void TestTextFields::shownFieldText_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("isReference");
    QTest::addColumn<QString>("shown");

    QTest::newRow("reference: prefix and name")
        << Field("/Media/Other files/clock.swf", 256) << true << QStringLiteral("clock.swf");
    QTest::newRow("reference: no slash") << Field("clock.swf", 256) << true << QStringLiteral("clock.swf");
    QTest::newRow("reference: trailing slash") << Field("/Media/Other files/", 256) << true << QString();
    // The last slash is sought in the full field, so the older text behind the zero wins over
    // new.swf. The length 39 is given because the literal holds a zero byte.
    QTest::newRow("reference: slash behind the terminator")
        << Field(QByteArray("/Media/Other files/new.swf\0old/tail.swf", 39), 256) << true << QStringLiteral("tail.swf");
    QTest::newRow("reference: Cyrillic name")
        << Field(QStringLiteral("/Media/Images/Wallpaper/Звонок.swf").toUtf8(), 256) << true
        << QStringLiteral("Звонок.swf");
    // 0xFF cannot occur in UTF-8, so the name is lost although it ended before that byte.
    QTest::newRow("reference: malformed byte behind the terminator")
        << Field(QByteArray("/x/clock.swf\0\xFF", 14), 256) << true << QString();
    QTest::newRow("reference: all zero") << QByteArray(256, '\0') << true << QString();
    QTest::newRow("name: slashes are kept") << Field("AC/DC", 100) << false << QStringLiteral("AC/DC");
    QTest::newRow("name: text before a zero byte, older text behind")
        << Field(QByteArray("New\0Old name", 12), 100) << false << QStringLiteral("New");
    QTest::newRow("name: malformed byte behind the terminator")
        << Field(QByteArray("Name\0\xC3", 6), 100) << false << QString();
    QTest::newRow("name: four-byte character")
        << Field("Smile \xF0\x9F\x98\x80", 100) << false << QStringLiteral("Smile \U0001F600");
    // U+10FFFF is the last valid code point; the row for F4 90 80 80 is one step above it, at
    // U+110000.
    QTest::newRow("name: highest code point")
        << Field("\xF4\x8F\xBF\xBF", 100) << false << QStringLiteral("\U0010FFFF");
    QTest::newRow("name: stray continuation byte") << Field("ab\x80", 100) << false << QString();
    // C0 AF would decode to 2F, a slash, which has a one-byte form; the next row spells the same
    // slash in three bytes.
    QTest::newRow("name: overlong slash") << Field("ab\xC0\xAF", 100) << false << QString();
    QTest::newRow("name: overlong three-byte form") << Field("ab\xE0\x80\xAF", 100) << false << QString();
    // This would decode to U+FFFF, which fits in three bytes.
    QTest::newRow("name: overlong four-byte form") << Field("ab\xF0\x8F\xBF\xBF", 100) << false << QString();
    // ED A0 80 would decode to U+D800, half of a UTF-16 pair and no character of its own.
    QTest::newRow("name: surrogate") << Field("ab\xED\xA0\x80", 100) << false << QString();
    QTest::newRow("name: above U+10FFFF") << Field("ab\xF4\x90\x80\x80", 100) << false << QString();
    QTest::newRow("name: lead byte F5") << Field("ab\xF5\x80\x80\x80", 100) << false << QString();
    // D0 needs one continuation byte, but the zero fill follows it.
    QTest::newRow("name: sequence cut by a zero byte") << Field("ab\xD0", 100) << false << QString();
    // 98 + 2 = 100 bytes: the three-byte sequence lacks its last byte when the field ends, so a
    // decoder must not read on.
    QTest::newRow("name: sequence cut by the field's end") << QByteArray(98, 'a') + "\xE2\x82" << false << QString();
    QTest::newRow("name: all zero") << QByteArray(100, '\0') << false << QString();
}

void TestTextFields::shownFieldText()
{
    QFETCH(QByteArray, field);
    QFETCH(bool, isReference);
    QFETCH(QString, shown);
    QCOMPARE(ShownFieldText(field, isReference), shown);
}

// Covers the name and both references, with characters of two and four bytes.
void TestTextFields::savedTextReadsBack_data()
{
    QTest::addColumn<TextField>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("theme name with an emoji") << TextField::ThemeName << QStringLiteral("Лето \U0001F60E");
    QTest::newRow("clock file with an emoji") << TextField::Clock << QStringLiteral("\U0001F552.swf");
    QTest::newRow("dial file, Cyrillic") << TextField::Dial << QStringLiteral("Набор.swf");
}

void TestTextFields::savedTextReadsBack()
{
    QFETCH(TextField, field);
    QFETCH(QString, name);
    ThemeStream stream(FilledTheme());
    if (field == TextField::ThemeName)
        QCOMPARE(SaveThemeName(stream, name).result, SaveOutcome::Result::Written);
    else
        QCOMPARE(SaveFileReference(stream, field, name).result, SaveOutcome::Result::Written);
    // A reference must come back without the folder that the save put before it, and without
    // filler behind the name.
    QCOMPARE(ReadShownField(stream, field), name);
}

// The counter shows the unit the limits use: four Cyrillic letters count as 8, and one emoji as 4
// although QString holds it in two units.
void TestTextFields::counterCountsUtf8Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("counter");
    QTest::newRow("4 Cyrillic letters") << QStringLiteral("Тема") << QStringLiteral("Количество символов: 8");
    QTest::newRow("5 Latin letters") << QStringLiteral("Theme") << QStringLiteral("Количество символов: 5");
    QTest::newRow("an emoji") << QStringLiteral("\U0001F600") << QStringLiteral("Количество символов: 4");
    QTest::newRow("empty") << QString() << QStringLiteral("Количество символов: 0");
}

void TestTextFields::counterCountsUtf8Bytes()
{
    QFETCH(QString, text);
    QFETCH(QString, counter);
    QCOMPARE(CounterText(text), counter);
}

// Saving an empty name leaves a reference alone, so clearing has its own call. It must zero
// offsets 1287 to 1542 and nothing else, after which the field reads as empty.
void TestTextFields::clearingTheDialReferenceZeroFillsItAlone()
{
    ThemeStream stream(FilledTheme());
    ClearDialReference(stream);
    QByteArray expected = FilledTheme();
    expected.replace(1287, 256, QByteArray(256, '\0'));
    QCOMPARE(stream.Bytes(), expected);
    QCOMPARE(ReadShownField(stream, TextField::Dial), QString());
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTextFields)
#include "TestTextFields.moc"
