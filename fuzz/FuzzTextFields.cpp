// The theme's text fields on arbitrary bytes: a 100-byte name field and two 256-byte reference
// fields are shown, and texts made from the input are saved and shown again.
//
// Input: the name field, the clock field and the dial field (missing bytes are zeros), then a
// text that is saved into all three fields.

#include "FuzzCheck.h"
#include "base/PlatformError.h"
#include "theme/TextFields.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

namespace {

// Well-formed UTF-8 by the table of the Unicode standard: the ranges that each byte of a sequence
// may take after the first.
bool IsWellFormedUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    auto in = [&](qsizetype at, unsigned low, unsigned high) { return at < size && p[at] >= low && p[at] <= high; };
    while (i < size) {
        const unsigned lead = p[i];
        if (lead <= 0x7F) {
            i += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (!in(i + 1, 0x80, 0xBF))
                return false;
            i += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned high = lead == 0xED ? 0x9F : 0xBF;
            if (!in(i + 1, low, high) || !in(i + 2, 0x80, 0xBF))
                return false;
            i += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
            if (!in(i + 1, low, high) || !in(i + 2, 0x80, 0xBF) || !in(i + 3, 0x80, 0xBF))
                return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

QString CutAtZero(const QString& text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

void CheckDecoding(const QByteArray& bytes)
{
    const std::optional<QString> decoded = DecodeUtf8Strict(bytes);
    FUZZ_CHECK(decoded.has_value() == IsWellFormedUtf8(bytes));
    if (decoded)
        FUZZ_CHECK(decoded->toUtf8() == bytes);
}

void CheckShownField(ThemeStream& stream, TextField field, const QByteArray& fieldBytes)
{
    const bool isReference = field != TextField::ThemeName;
    const QString shown = ReadShownField(stream, field);
    FUZZ_CHECK(shown == ShownFieldText(fieldBytes, isReference));
    const QByteArray decodedPart = isReference ? PathTail(fieldBytes) : fieldBytes;
    FUZZ_CHECK(!isReference || !decodedPart.contains('/'));
    CheckDecoding(decodedPart);
    const std::optional<QString> decoded = DecodeUtf8Strict(decodedPart);
    FUZZ_CHECK(shown == (decoded ? CutAtZero(*decoded) : QString()));
    FUZZ_CHECK(!shown.contains(QChar(u'\0')));
    (void)CounterText(shown);
}

// The stream's bytes outside [offset, offset + length) are those of before.
bool SameOutside(const QByteArray& before, const QByteArray& after, qint64 offset, qint64 length)
{
    return before.size() == after.size() && before.first(offset) == after.first(offset)
        && before.sliced(offset + length) == after.sliced(offset + length);
}

void CheckNameSave(ThemeStream& stream, const QString& name)
{
    const QByteArray before = stream.Bytes();
    const SaveOutcome outcome = SaveThemeName(stream, name);
    const std::optional<QString> refusal =
        outcome.result == SaveOutcome::Result::Refused ? std::optional(outcome.refusal) : std::nullopt;
    const QByteArray bytes = name.toUtf8();
    FUZZ_CHECK(refusal.has_value() == (bytes.size() > 99));
    if (refusal) {
        FUZZ_CHECK(*refusal == ThemeNameTooLongText());
        FUZZ_CHECK(stream.Bytes() == before);
        return;
    }
    FUZZ_CHECK(SameOutside(before, stream.Bytes(), ThemeLayout::NameOffset, ThemeLayout::NameLength));
    FUZZ_CHECK(ReadShownField(stream, TextField::ThemeName) == CutAtZero(name));
}

void CheckReferenceSave(ThemeStream& stream, TextField field, const QString& name)
{
    const QByteArray before = stream.Bytes();
    const SaveOutcome outcome = SaveFileReference(stream, field, name);
    const TextFieldPlace place = PlaceOf(field);
    if (name.isEmpty()) {
        FUZZ_CHECK(outcome.result == SaveOutcome::Result::NothingToWrite);
        FUZZ_CHECK(stream.Bytes() == before);
        return;
    }
    const bool refused = HasBadFileNameChars(name) || name.toUtf8().size() > 51;
    FUZZ_CHECK((outcome.result == SaveOutcome::Result::Refused) == refused);
    if (refused) {
        FUZZ_CHECK(!outcome.refusal.isEmpty());
        FUZZ_CHECK(stream.Bytes() == before);
        return;
    }
    FUZZ_CHECK(outcome.result == SaveOutcome::Result::Written);
    FUZZ_CHECK(SameOutside(before, stream.Bytes(), place.offset, place.length));
    FUZZ_CHECK(stream.Bytes().sliced(place.offset).startsWith(place.prefix));
    FUZZ_CHECK(ReadShownField(stream, field) == CutAtZero(name));
}

QByteArray Field(FuzzInput& input, qint64 length)
{
    QByteArray bytes = input.TakeBytes(size_t(length));
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArray name = Field(input, ThemeLayout::NameLength);
    const QByteArray clock = Field(input, ThemeLayout::ClockLength);
    const QByteArray dial = Field(input, ThemeLayout::DialLength);
    const QByteArray rest = input.Rest();

    // The fields lie at their offsets in a buffer that ends right after the last one.
    QByteArray bytes(ThemeLayout::DialOffset + ThemeLayout::DialLength, '\x5A');
    bytes.replace(ThemeLayout::NameOffset, name.size(), name);
    bytes.replace(ThemeLayout::ClockOffset, clock.size(), clock);
    bytes.replace(ThemeLayout::DialOffset, dial.size(), dial);
    ThemeStream stream(bytes);

    CheckShownField(stream, TextField::ThemeName, name);
    CheckShownField(stream, TextField::Clock, clock);
    CheckShownField(stream, TextField::Dial, dial);
    CheckDecoding(rest);
    (void)PathTail(rest);

    const QString text = QString::fromUtf8(rest);
    FUZZ_CHECK(CounterText(text) == QStringLiteral("Количество символов: %1").arg(text.toUtf8().size()));
    CheckNameSave(stream, text);
    CheckReferenceSave(stream, TextField::Clock, text);
    CheckReferenceSave(stream, TextField::Dial, text);
    // A text cut to fit is written as well, so saves that succeed are reached often.
    QString shortText = text.left(20);
    if (!shortText.isEmpty() && shortText.back().isHighSurrogate())
        shortText.chop(1); // half a pair is no character
    CheckNameSave(stream, shortText);
    CheckReferenceSave(stream, TextField::Clock, shortText);
    CheckReferenceSave(stream, TextField::Dial, shortText);

    ClearDialReference(stream);
    FUZZ_CHECK(ReadShownField(stream, TextField::Dial).isEmpty());
    FUZZ_CHECK(stream.Size() == bytes.size());
    return 0;
}
