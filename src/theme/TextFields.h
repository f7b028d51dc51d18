#pragma once

#include "theme/ThemeStream.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The theme name and the two file references: fixed fields of a theme whose text is stored as UTF-8
// and padded with zero bytes. Every length here is a count of UTF-8 bytes.
enum class TextField { ThemeName, Clock, Dial };

struct TextFieldPlace
{
    qint64 offset;
    qint64 length;
    QByteArrayView prefix; // the folder a reference names; empty for the theme name
};

[[nodiscard]] TextFieldPlace PlaceOf(TextField field);

// The bytes after the last "/" of a stored field, or the whole field when it holds none. The search
// runs over every byte, so a "/" left behind the terminating zero by an older, longer text counts too.
[[nodiscard]] QByteArray PathTail(const QByteArray& bytes);

// True when the text holds a character that a file name on the phone may not hold: */>|<?\:"
[[nodiscard]] bool HasBadFileNameChars(const QString& text);

// Strict UTF-8: sequences of one to four bytes; overlong forms, surrogates, code points above
// U+10FFFF, stray continuation bytes and sequences cut by the end give nullopt. Zero bytes are
// characters like any other.
[[nodiscard]] std::optional<QString> DecodeUtf8Strict(const QByteArray& bytes);

// What an edit shows for a stored field: the tail after the last "/" for references, decoded over
// the whole length (malformed bytes anywhere, even behind the terminator, show nothing), then cut
// before the first zero character.
[[nodiscard]] QString ShownFieldText(const QByteArray& fieldBytes, bool isReference);
// Reads the field from the stream; throws PlatformError("Stream read error") when it lies past the end.
[[nodiscard]] QString ReadShownField(ThemeStream& stream, TextField field);

// "Количество символов: N" with N the UTF-8 byte length of the text.
[[nodiscard]] QString CounterText(const QString& text);

struct SaveOutcome
{
    enum class Result { Written, NothingToWrite, Refused };
    Result result;
    QString refusal; // the message to show when Refused, else empty
};

// Writes the name at its field, zero-filled to the field's end, when it takes at most 99 bytes;
// otherwise it is refused and the stream is untouched.
[[nodiscard]] SaveOutcome SaveThemeName(ThemeStream& stream, const QString& name);

// Writes folder prefix + name into the Clock or Dial field, zero-filled to its 256 bytes. An empty
// name writes nothing; a name with a bad file-name character or of 52 bytes or more is refused and
// the stream is untouched.
[[nodiscard]] SaveOutcome SaveFileReference(ThemeStream& stream, TextField field, const QString& name);

// Zero-fills the whole dial reference: the theme then names no dial-screen file.
void ClearDialReference(ThemeStream& stream);

// The refusals of a save, each two lines joined by CR LF but the last.
[[nodiscard]] QString ThemeNameTooLongText();
[[nodiscard]] QString ClockNameTooLongText();
[[nodiscard]] QString DialNameTooLongText();
inline const QString BadFileNameChars = QStringLiteral("*/>|<?\\:\"");
[[nodiscard]] QString BadFileNameCharsText();
