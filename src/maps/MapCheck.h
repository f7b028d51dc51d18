#pragma once

#include "maps/MapKind.h"
#include "maps/MapReader.h"

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The map check: what the reader makes of every line of the three map files, for the user who writes
// or fixes a map. It reads by the reader's own rules, in one pass per file, and changes nothing. Every
// file the editor could use is checked: the one it uses (the first found) and each one further down
// the folders that the first one hides, so that a broken map is reported wherever it lies.

enum class MapCheckLineKind : quint8 {
    Entry, // taken as an entry and numbered
    Comment, // begins with ";"
    Empty, // nothing left after the line rules
    Other, // any other text: ignored by the reader
    EndOfText, // begins with Ctrl+Z: the reader stops here
};

// What the check found on a line; a line may carry several. A problem makes the map say something its
// author hardly meant; a note only tells how the reader took the line.
enum class MapCheckFinding : quint16 {
    NoEntryPrefix = 1 << 0, // problem: text that is neither a comment nor an entry
    NoEquals = 1 << 1, // problem: an entry without "=": the address runs to the line end
    AddressNotNumber = 1 << 2, // problem: the address text is no hexadecimal number; it reads as 0
    AddressTooLong = 1 << 3, // problem: more than 16 digits; the high ones are lost
    EmptyDescription = 1 << 4, // problem: "=" with nothing after it
    RepeatedAddress = 1 << 5, // problem: an earlier entry has the same address
    OutsideTheme = 1 << 6, // note: does not fit the open theme, so it gets a map note, not an item
    CutAtCtrlZ = 1 << 7, // note: a Ctrl+Z inside the line cut off the rest of it
    DroppedCarriageReturn = 1 << 8, // note: a CR that does not end the line was dropped
};
Q_DECLARE_FLAGS(MapCheckFindings, MapCheckFinding)
Q_DECLARE_OPERATORS_FOR_FLAGS(MapCheckFindings)

inline constexpr MapCheckFindings MapCheckProblems {
    MapCheckFinding::NoEntryPrefix,  MapCheckFinding::NoEquals,         MapCheckFinding::AddressNotNumber,
    MapCheckFinding::AddressTooLong, MapCheckFinding::EmptyDescription, MapCheckFinding::RepeatedAddress,
};

// The report keeps this much of each line's text; a longer line is judged whole all the same.
inline constexpr qsizetype MaxCheckLineTextBytes = 1000;

// One line of a map file as the check found it: a million of them make a report, so they are kept small.
struct MapCheckLine
{
    qint64 number = 0; // in the file, from 1
    MapIndex index = -1; // an entry's number among the entries, from 0
    quint64 address = 0; // an entry's address as the reader takes it
    qint64 sameAddressLine = 0; // with RepeatedAddress: the line of the first entry at it
    qsizetype textBegin = 0; // the line's text in MapFileCheck::text
    quint16 textLength = 0; // at most MaxCheckLineTextBytes
    bool textShortened = false; // only the first MaxCheckLineTextBytes bytes were kept
    MapCheckLineKind kind = MapCheckLineKind::Empty;
    MapCheckFindings findings;

    [[nodiscard]] bool HasProblem() const { return bool(findings & MapCheckProblems); }
    [[nodiscard]] bool HasNote() const
    {
        return kind == MapCheckLineKind::EndOfText || bool(findings & ~MapCheckProblems);
    }
};

struct MapFileCheck
{
    MapKind kind = MapKind::Colors;
    QString path; // where it lies
    qsizetype folderIndex = -1; // its folder's place in MapKindCheck::folders
    bool used = false; // the first of its kind found: the one the editor reads
    std::optional<MapEncoding> encoding; // what it was read in; none when it could not be opened
    QString error; // why it could not be read (after the lines read before)
    std::vector<MapCheckLine> lines; // every line read, in order: lines[i].number is i + 1
    QByteArray text; // the lines' texts as read, one after another, in encoding
    qint64 entryCount = 0;
    qint64 problemLines = 0;
    qint64 noteLines = 0;

    [[nodiscard]] bool HasProblems() const { return !error.isEmpty() || problemLines > 0; }
    // The line's text decoded, shortened as kept; control characters other than tab show as U+FFFD.
    [[nodiscard]] QString LineText(const MapCheckLine& line) const;
};

// One kind of map file in every folder the editor looks in.
struct MapKindCheck
{
    MapKind kind = MapKind::Colors;
    QStringList folders; // where the file was looked for, in order
    std::vector<MapFileCheck> files; // each one present, in the folders' order: the first is used

    // A missing file is no problem of the map: the editor simply has nothing of that kind to offer.
    [[nodiscard]] bool Found() const { return !files.empty(); }
    // The file in folders[folder]; none when that folder holds none.
    [[nodiscard]] const MapFileCheck* FileIn(qsizetype folder) const;
};

struct MapCheckReport
{
    std::optional<qint64> themeSize; // the open theme's, when one is open
    std::vector<MapKindCheck> kinds; // in the order colors.map, fontbold.map, pictures.map

    [[nodiscard]] bool HasProblems() const;
    // How many files of those used (or of those not used) have a problem or cannot be read.
    [[nodiscard]] qint64 FilesWithProblems(bool used) const;
    [[nodiscard]] qint64 ProblemLines() const;
    [[nodiscard]] qint64 UnreadableFiles() const;
};

// Checks the kind's map file at path. Never throws: a file that cannot be read, or a folder in its
// place, gives its error text in the result, and so does a file of more lines than memory holds. With a
// theme size, each entry is also tested against it as a load does.
[[nodiscard]] MapFileCheck CheckMapFile(const QString& path, MapKind kind, std::optional<qint64> themeSize);

// Looks for each of the three files in every one of folders, and checks each one found; the first
// found, in the folders' order (see MapLookup.h), is the one used.
[[nodiscard]] MapCheckReport CheckMaps(const QStringList& folders, std::optional<qint64> themeSize);

// The report's sum in one line: "Ошибок в картах нет." when no file has a problem, else the files with
// problems, used and not used, the lines with problems and the files that cannot be read.
[[nodiscard]] QString MapCheckSummary(const MapCheckReport& report);

// How the report names an encoding.
[[nodiscard]] QString MapEncodingName(MapEncoding encoding);

enum class MapCheckTone { Plain, Note, Problem };

// The report as lines of text: per kind, the folders looked in and what each holds, then each file
// found with one line per line of it and a sum; the report's summary last.
// The window, the clipboard and the command line all show these lines. Each line is formatted when
// asked for, so a view can show a report of millions of lines without formatting them all. The report
// must outlive it.
class MapCheckText
{
public:
    explicit MapCheckText(const MapCheckReport& report);

    [[nodiscard]] qsizetype LineCount() const { return m_lineCount; }
    [[nodiscard]] QString Line(qsizetype row) const;
    [[nodiscard]] MapCheckTone Tone(qsizetype row) const;
    // Every line, each ended by a line feed.
    [[nodiscard]] QString Text() const;

private:
    struct Part
    {
        const MapFileCheck* file = nullptr; // none: the heading alone
        qsizetype firstRow = 0;
        QStringList heading; // rows before the file's lines
        qsizetype problemRow = -1; // the heading's row shown as a problem
        qsizetype lineRows = 0;
        bool sum = false; // a row after the lines
    };
    [[nodiscard]] const Part& PartOf(qsizetype row) const;
    [[nodiscard]] QString LineRow(const MapFileCheck& file, const MapCheckLine& line) const;

    const MapCheckReport& m_report;
    QStringList m_top;
    std::vector<Part> m_parts;
    qsizetype m_lineCount = 0;
};
