// The map check on arbitrary map files. Every line it reports is compared with a plain reading of
// the same bytes by the line rules: its kind, its number, the text kept, the address as HexToInt
// reads the decoded entry, and every finding (repeated addresses found by a plain search), so a wrong
// judgement is a finding as much as a crash is. The file is read in the encoding its bytes call for
// (UTF-8 or code page 1251). The report's text is then formatted line by line, and the look-up of the
// three files is checked with one found, one a folder and one missing.
//
// Input: one byte of flags (the map kind, whether a theme is open), three bytes that choose the
// theme size, then the map file itself (the same header as FuzzMapReader's).

#include "FuzzCheck.h"
#include "base/HexToInt.h"
#include "maps/MapCheck.h"
#include "maps/MapKind.h"
#include "maps/MapReader.h"
#include "theme/ThemeLayout.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// A line as the line rules leave it, worked out over the whole file at once.
struct PlainLine
{
    QByteArray text;
    bool endsText = false;
    bool cutAtCtrlZ = false;
    bool droppedCarriageReturn = false;
};

// UTF-8 after a byte order mark, or when the whole file is UTF-8 with a character of several bytes;
// code page 1251 otherwise.
MapEncoding PlainEncoding(const QByteArray& file)
{
    if (file.startsWith("\xEF\xBB\xBF"))
        return MapEncoding::Utf8WithBom;
    QStringDecoder utf8("UTF-8", QStringConverter::Flag::Stateless);
    (void)utf8.decode(file);
    const bool multiByte = std::any_of(file.begin(), file.end(), [](char c) { return (c & 0x80) != 0; });
    return !utf8.hasError() && multiByte ? MapEncoding::Utf8 : MapEncoding::Cp1251;
}

std::vector<PlainLine> PlainLines(QByteArray file)
{
    if (file.startsWith("\xEF\xBB\xBF"))
        file.remove(0, 3);
    QList<QByteArray> physical = file.split('\n');
    if (file.isEmpty() || file.endsWith('\n'))
        physical.removeLast(); // a line end at the very end starts no further line
    std::vector<PlainLine> lines;
    for (QByteArray bytes : physical) {
        PlainLine& line = lines.emplace_back();
        if (bytes.startsWith('\x1A')) {
            line.endsText = true;
            break;
        }
        if (const qsizetype cut = bytes.indexOf('\x1A'); cut >= 0) {
            bytes.truncate(cut);
            line.cutAtCtrlZ = true;
        }
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.contains('\r')) {
            bytes.removeIf([](char c) { return c == '\r'; });
            line.droppedCarriageReturn = true;
        }
        line.text = bytes;
    }
    return lines;
}

MapCheckLineKind PlainKind(const PlainLine& line)
{
    if (line.endsText)
        return MapCheckLineKind::EndOfText;
    if (line.text.isEmpty())
        return MapCheckLineKind::Empty;
    if (line.text.startsWith(';'))
        return MapCheckLineKind::Comment;
    if (line.text.startsWith("0x"))
        return MapCheckLineKind::Entry;
    return MapCheckLineKind::Other;
}

QString ShownText(const QByteArray& text, MapEncoding encoding)
{
    qsizetype kept = std::min(text.size(), MaxCheckLineTextBytes);
    if (kept < text.size() && encoding != MapEncoding::Cp1251) {
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
            --kept;
    }
    QString shown = DecodeMapText(text.first(kept), encoding);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 && c != u'\t')
            c = QChar::ReplacementCharacter;
    }
    if (text.size() > MaxCheckLineTextBytes)
        shown += u'…';
    return shown;
}

// The folders of the look-up: the first holds the fuzzed file under its kind's name and a folder under
// the next kind's name; the third kind's file is in neither.
struct Folders
{
    QTemporaryDir first;
    QTemporaryDir second;
    QStringList list;

    explicit Folders(const QString& base)
        : first(base + QStringLiteral("/koravel-fuzz-XXXXXX"))
        , second(base + QStringLiteral("/koravel-fuzz-XXXXXX"))
        , list {first.path(), second.path()}
    {
        for (const MapKind kind : AllMapKinds)
            FUZZ_CHECK(QDir(first.path()).mkpath(MapFileName(kind) + QStringLiteral(".folder")));
    }
};

// The file is written for every input: in memory where the system offers a folder that lives there.
Folders& TheFolders()
{
    static Folders folders(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath());
    return folders;
}

MapKind NextKind(MapKind kind)
{
    return AllMapKinds[(size_t(kind) + 1) % AllMapKinds.size()];
}

// Puts the fuzzed file under the kind's name, a folder under the next kind's name, and nothing under
// the third's.
QString PlaceFiles(const QByteArray& bytes, MapKind kind)
{
    QDir dir(TheFolders().first.path());
    for (const MapKind each : AllMapKinds) {
        const QString name = MapFileName(each);
        QFile::remove(dir.filePath(name));
        if (dir.exists(name))
            FUZZ_CHECK(dir.rename(name, name + QStringLiteral(".folder")));
    }
    const QString next = MapFileName(NextKind(kind));
    FUZZ_CHECK(dir.rename(next + QStringLiteral(".folder"), next));
    const QString path = dir.filePath(MapFileName(kind));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    return path;
}

void CheckLines(const MapFileCheck& check, const QByteArray& bytes, std::optional<qint64> themeSize)
{
    const std::vector<PlainLine> plain = PlainLines(bytes);
    const MapEncoding encoding = PlainEncoding(bytes);
    FUZZ_CHECK(check.error.isEmpty());
    FUZZ_CHECK(check.encoding == encoding);
    FUZZ_CHECK(check.lines.size() == plain.size());
    std::map<quint64, qint64> firstLineAt;
    qint64 entries = 0;
    qint64 problems = 0;
    qint64 notes = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const PlainLine& expected = plain[i];
        const MapCheckLine& line = check.lines[i];
        FUZZ_CHECK(line.number == qint64(i) + 1);
        FUZZ_CHECK(line.kind == PlainKind(expected));
        FUZZ_CHECK(check.LineText(line) == ShownText(expected.text, encoding));

        MapCheckFindings findings;
        if (expected.cutAtCtrlZ)
            findings |= MapCheckFinding::CutAtCtrlZ;
        if (expected.droppedCarriageReturn)
            findings |= MapCheckFinding::DroppedCarriageReturn;
        if (line.kind == MapCheckLineKind::Other)
            findings |= MapCheckFinding::NoEntryPrefix;
        if (line.kind == MapCheckLineKind::Entry) {
            FUZZ_CHECK(line.index == entries++);
            const MapEntry entry = DecodeMapText(expected.text, encoding);
            const HexReading address = ReadHex(MapEntryAddress(entry));
            FUZZ_CHECK(line.address == address.value);
            FUZZ_CHECK(line.address == HexToInt(MapEntryAddress(entry)));
            if (!EqualsPos(entry))
                findings |= MapCheckFinding::NoEquals;
            else if (MapEntryText(entry).isEmpty())
                findings |= MapCheckFinding::EmptyDescription;
            if (!address.isNumber)
                findings |= MapCheckFinding::AddressNotNumber;
            if (address.tooLong)
                findings |= MapCheckFinding::AddressTooLong;
            if (themeSize && !FitsTheme(address.value, MapEntryLength(check.kind), *themeSize))
                findings |= MapCheckFinding::OutsideTheme;
            if (address.isNumber) {
                const auto [first, isNew] = firstLineAt.emplace(address.value, line.number);
                if (!isNew) {
                    findings |= MapCheckFinding::RepeatedAddress;
                    FUZZ_CHECK(line.sameAddressLine == first->second);
                }
            }
        } else {
            FUZZ_CHECK(line.index == -1);
        }
        FUZZ_CHECK(line.findings == findings);
        problems += line.HasProblem() ? 1 : 0;
        notes += line.HasNote() ? 1 : 0;
    }
    FUZZ_CHECK(check.entryCount == entries);
    FUZZ_CHECK(check.problemLines == problems);
    FUZZ_CHECK(check.noteLines == notes);
}

// One row per line of the file, between the file's heading and its sum, each in its tone.
void CheckText(const MapCheckReport& report)
{
    const MapCheckText text(report);
    QString joined;
    for (qsizetype row = 0; row < text.LineCount(); ++row)
        joined += text.Line(row) + u'\n';
    FUZZ_CHECK(text.Text() == joined);
    FUZZ_CHECK(text.Line(-1).isEmpty() && text.Line(text.LineCount()).isEmpty());
    FUZZ_CHECK(text.Tone(text.LineCount()) == MapCheckTone::Plain);

    qsizetype row = 1; // the theme's line
    for (const MapKindCheck& kind : report.kinds) {
        FUZZ_CHECK(text.Line(row).isEmpty());
        FUZZ_CHECK(text.Line(row + 1).startsWith(MapFileName(kind.kind) + u':'));
        row += 2;
        if (!kind.Found()) {
            for (const QString& folder : kind.folders)
                FUZZ_CHECK(text.Line(row++) == QStringLiteral("    ") + folder);
            continue;
        }
        ++row; // the folders looked in
        for (const QString& folder : kind.folders)
            FUZZ_CHECK(text.Line(row++).startsWith(QStringLiteral("    ") + folder + u':'));
        for (const MapFileCheck& file : kind.files) {
            FUZZ_CHECK(text.Line(row++).contains(file.path));
            if (!file.error.isEmpty()) {
                FUZZ_CHECK(text.Tone(row) == MapCheckTone::Problem);
                FUZZ_CHECK(text.Line(row++).contains(file.error));
            }
            for (const MapCheckLine& line : file.lines) {
                FUZZ_CHECK(text.Line(row).startsWith(QStringLiteral("  ")));
                FUZZ_CHECK(text.Line(row).contains(QString::number(line.number)));
                const MapCheckTone tone = line.HasProblem() ? MapCheckTone::Problem
                    : line.HasNote()                        ? MapCheckTone::Note
                                                            : MapCheckTone::Plain;
                FUZZ_CHECK(text.Tone(row) == tone);
                ++row;
            }
            FUZZ_CHECK(text.Line(row).contains(QString::number(file.entryCount)));
            FUZZ_CHECK(text.Tone(row) == (file.HasProblems() ? MapCheckTone::Problem : MapCheckTone::Plain));
            ++row;
        }
    }
    FUZZ_CHECK(text.Line(row).isEmpty());
    FUZZ_CHECK(text.Line(row + 1) == MapCheckSummary(report));
    FUZZ_CHECK(row + 2 == text.LineCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const auto flags = input.Take<quint8>();
    const auto sizeChoice = quint32(input.Take<quint16>()) | quint32(input.Take<quint8>()) << 16;
    const QByteArray bytes = input.Rest();

    const MapKind kind = AllMapKinds[flags % AllMapKinds.size()];
    std::optional<qint64> themeSize;
    if (flags & 0x80)
        themeSize = qint64(sizeChoice); // anything, an empty theme included
    else if (flags & 0x40)
        themeSize = ThemeLayout::MinThemeSize
            + qint64(sizeChoice) % (ThemeLayout::MaxThemeSize - ThemeLayout::MinThemeSize + 1);

    const QString path = PlaceFiles(bytes, kind);
    MapCheckReport alone;
    alone.themeSize = themeSize;
    MapKindCheck& single = alone.kinds.emplace_back();
    single.kind = kind;
    single.folders = QStringList {TheFolders().first.path()};
    MapFileCheck& checked = single.files.emplace_back(CheckMapFile(path, kind, themeSize));
    checked.folderIndex = 0;
    checked.used = true;
    FUZZ_CHECK(checked.path == path && checked.kind == kind);
    CheckLines(checked, bytes, themeSize);
    CheckText(alone);

    const MapCheckReport report = CheckMaps(TheFolders().list, themeSize);
    FUZZ_CHECK(report.kinds.size() == AllMapKinds.size());
    for (size_t i = 0; i < AllMapKinds.size(); ++i) {
        const MapKindCheck& found = report.kinds[i];
        FUZZ_CHECK(found.kind == AllMapKinds[i]);
        FUZZ_CHECK(found.folders == TheFolders().list);
        if (found.kind == kind) {
            FUZZ_CHECK(found.files.size() == 1 && found.files.front().used && found.FileIn(0) == &found.files.front());
            const MapFileCheck& file = found.files.front();
            FUZZ_CHECK(file.path == path);
            FUZZ_CHECK(file.lines.size() == checked.lines.size());
            FUZZ_CHECK(file.problemLines == checked.problemLines);
            FUZZ_CHECK(file.HasProblems() == checked.HasProblems());
        } else if (found.kind == NextKind(kind)) {
            FUZZ_CHECK(found.files.size() == 1);
            const MapFileCheck& file = found.files.front();
            FUZZ_CHECK(!file.error.isEmpty() && file.lines.empty() && file.HasProblems() && !file.encoding);
        } else {
            FUZZ_CHECK(!found.Found());
        }
    }
    FUZZ_CHECK(report.HasProblems() == true); // the folder in place of a file
    CheckText(report);
    return 0;
}
