#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// A map file is plain text, one entry per line:
//   0x<address>=<description>
// It is read as UTF-8 when it begins with the UTF-8 byte order mark (which is then no part of its first
// line), or when the whole file is valid UTF-8 and holds at least one character of more than one byte;
// every other file is read as code page 1251. The choice is made once per file, from all of its bytes.
// The line rules below look only at ASCII bytes, which no UTF-8 sequence of several bytes contains, so
// they split a file alike in either encoding.
// Lines that begin with ";" are comments; any line that does not begin with exactly "0x" is ignored.
// Line ends are LF or CR LF; any other CR is dropped from the text. A Ctrl+Z (byte 26) at the start
// of a line ends the file; inside a line it ends that line's text, and the next line is still read.
//
// Every function here that takes a path opens the file itself, reads it from the start and closes it before it returns,
// on every path. A file that cannot be opened or read throws PlatformError ("File not found" when it
// does not exist).

// The number of an entry line among the entry lines of its file, counted from 0.
using MapIndex = qint64;

// One entry line, "0x" prefix included, decoded in its file's encoding.
using MapEntry = QString;

enum class MapEncoding : quint8 {
    Cp1251, // code page 1251 (Windows Cyrillic)
    Utf8, // valid UTF-8 with characters of several bytes, no byte order mark
    Utf8WithBom // begins with the UTF-8 byte order mark
};

// The encoding a map file of these bytes is read in.
[[nodiscard]] MapEncoding MapEncodingOf(QByteArrayView wholeFile);

// One line of a map file as the line rules leave it.
struct MapLine
{
    qint64 number = 0; // counted from 1 over every line of the file, empty ones too
    QByteArrayView text; // CRs dropped, cut at a Ctrl+Z; lives only for the call
    bool endsText = false; // the line begins with Ctrl+Z: nothing from here on is read
    bool cutAtCtrlZ = false; // a Ctrl+Z inside the line cut it; the rest up to its LF was skipped
    bool droppedCarriageReturn = false; // a CR other than that of a CR LF line end was dropped
    MapEncoding encoding = MapEncoding::Cp1251; // the file's, the same for every line
};

enum class MapLineKind { Comment, Entry, Other };

// ";" first: a comment; exactly "0x" first: an entry; anything else is ignored.
[[nodiscard]] MapLineKind ClassifyMapLine(QByteArrayView text);

// Called for each line in file order, the one that ends the text included; returns false to stop.
using MapLineVisitor = std::function<bool(const MapLine& line)>;

// Reads the file once, front to back, and hands over every line, whatever its kind. Gives the file's
// encoding, an empty file's too.
MapEncoding ForEachMapLine(const QString& path, const MapLineVisitor& visitor);

// Called for each entry in file order; returns false to stop the scan there.
using MapEntryBytesVisitor = std::function<bool(MapIndex index, QByteArrayView line, MapEncoding encoding)>;
using MapEntryVisitor = std::function<bool(MapIndex index, const MapEntry& entry)>;

// Reads the file once, front to back, and hands over each entry line as raw bytes (CRs already
// dropped, cut at a Ctrl+Z, no byte order mark) with the file's encoding. The view lives only for the
// call.
void ForEachMapEntryBytes(const QString& path, const MapEntryBytesVisitor& visitor);

// As ForEachMapEntryBytes, with each entry decoded.
void ForEachMapEntry(const QString& path, const MapEntryVisitor& visitor);

[[nodiscard]] qint64 CountMapEntries(const QString& path);

// No entry when index is below 0 (the file is then not opened) or not below the count.
[[nodiscard]] std::optional<MapEntry> ReadMapEntry(const QString& path, MapIndex index);

// 1-based position of the first "=", as the description's start is counted in the file format.
[[nodiscard]] std::optional<qsizetype> EqualsPos(const MapEntry& entry);

// The text between the "0x" prefix and the first "=" (to the end of the line when there is none),
// untrimmed. HexToInt of it is the entry's address.
[[nodiscard]] QString MapEntryAddress(const MapEntry& entry);

// The text after the first "=", untrimmed; empty when the line has no "=".
[[nodiscard]] QString MapEntryText(const MapEntry& entry);

// The first n characters (all of them when the text is shorter, none when n is not positive).
[[nodiscard]] QString LeftChars(const QString& text, qsizetype n);

// Map text bytes as the user sees them, in the file's encoding (code page 1251 when none is named).
// Bytes that are no UTF-8 in a file read as UTF-8 show as U+FFFD.
[[nodiscard]] QString DecodeMapText(QByteArrayView bytes, MapEncoding encoding = MapEncoding::Cp1251);
// The same into text, whose buffer is reused when it is large enough and not shared.
void DecodeMapText(QByteArrayView bytes, QString& text, MapEncoding encoding = MapEncoding::Cp1251);
// The same added at the end of text.
void AppendMapText(QByteArrayView bytes, QString& text, MapEncoding encoding = MapEncoding::Cp1251);
