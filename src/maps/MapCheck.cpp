/*
 * Reads map files line by line, records for each line its kind, a possibly shortened copy of its
 * text and its findings, and renders that record as rows of text. CheckMaps looks for each kind in
 * each folder and passes a found file to CheckMapFile, where a LineJudge fills in the lines as
 * ForEachMapLine delivers them. MapCheckText lays out row ranges when constructed and makes the
 * texts of map lines on request. It keeps pointers into the report, which must outlive it and keep
 * its files in place.
 */
#include "maps/MapCheck.h"

#include "base/HexToInt.h"
#include "base/PlatformError.h"
#include "maps/MapLookup.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

// Caps what is reserved from the file size alone, before a line is read. A larger file is still
// taken in whole; its text then grows as it comes.
static constexpr qint64 MaxReservedTextBytes = 64 * 1024 * 1024;
static constexpr qint64 MaxReservedLines = 4 * 1024 * 1024; // beyond that the records grow as they come

// The usual address text is read from its bytes; every other text is decoded and goes through ReadHex.
static HexReading ReadAddress(QByteArrayView text, MapEncoding encoding, QString& scratch)
{
    if (const std::optional<quint64> value = ReadPlainHex(text))
        return HexReading {*value, true, false};
    // Decoded into the caller's string, so that unusual addresses share one buffer.
    DecodeMapText(text, scratch, encoding);
    return ReadHex(scratch);
}

static MapCheckLineKind KindOf(const MapLine& line)
{
    // Asked first, so that the end mark wins whatever text the line carries; an empty one would
    // otherwise pass for an empty line.
    if (line.endsText)
        return MapCheckLineKind::EndOfText;
    if (line.text.isEmpty())
        return MapCheckLineKind::Empty;
    switch (ClassifyMapLine(line.text)) {
    case MapLineKind::Comment:
        return MapCheckLineKind::Comment;
    case MapLineKind::Entry:
        return MapCheckLineKind::Entry;
    case MapLineKind::Other:
        break;
    }
    return MapCheckLineKind::Other;
}

namespace {

// The line of the first entry at each address. Open addressing over a power-of-two table: a lookup
// is one short probe sequence in one array, where a map of a million entries makes every other kind
// of table chase pointers through memory.
class FirstLineByAddress
{
public:
    // The line recorded for the address; none, and line recorded, when this is its first entry.
    qint64 FindOrAdd(quint64 address, qint64 line)
    {
        // Keeps the table at most half full, so the probe below meets an empty slot and ends. The
        // first call finds no slots and allocates. With 1024 slots the 512th address still fits
        // (512 * 2 = 1024); the next call doubles the table, even if its address turns out to be a
        // repeat.
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        for (size_t i = Index(address);; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.line == 0) {
                slot = Slot {address, line};
                ++m_count;
                return 0;
            }
            // The recorded line is never replaced: a third entry at an address is reported against
            // the first, not the second.
            if (slot.address == address)
                return slot.line;
        }
    }

private:
    struct Slot
    {
        quint64 address = 0;
        qint64 line = 0; // lines count from 1: 0 marks an empty slot
    };

    // Takes the top bits of the product, which depend on all bits of the address. With 1024 slots
    // m_shift is 54, leaving 10 bits, 0 to 1023. Must not run before the first Grow: shifting a
    // 64-bit value by the initial 64 is undefined.
    [[nodiscard]] size_t Index(quint64 address) const
    {
        return size_t((address * 0x9E3779B97F4A7C15ull) >> m_shift); // Fibonacci hashing
    }

    void Grow()
    {
        // Doubling from 1024 keeps the size a power of two; only then does masking with size - 1
        // wrap a probe from the last slot to the first.
        const size_t size = std::max<size_t>(1024, m_slots.size() * 2);
        const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
        m_mask = m_slots.size() - 1;
        m_shift = 64 - std::countr_zero(m_slots.size());
        // Every home slot depends on m_shift, so the old slots are placed anew. Their addresses
        // are all different, so it is enough to look for an empty slot, and m_count stays as it
        // is.
        for (const Slot& slot : old) {
            if (slot.line == 0)
                continue;
            size_t i = Index(slot.address);
            while (m_slots[i].line != 0)
                i = (i + 1) & m_mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    int m_shift = 64;
    size_t m_count = 0;
};

// Judges the lines of one file as the reader hands them over.
class LineJudge
{
public:
    // check.kind must be set before this, as the number of theme bytes an entry covers is taken
    // from it. The judge fills check in place, so check must outlive it.
    LineJudge(MapFileCheck& check, std::optional<qint64> themeSize, qint64 fileSize)
        : m_check(check)
        , m_fileSize(fileSize)
        , m_length(MapEntryLength(check.kind))
        , m_themeSize(themeSize)
    { }

    void operator()(const MapLine& line)
    {
        // Done before the new record is added: reserving can move the lines, which would leave the
        // reference out dangling. Nothing after that adds to them while out is in use.
        if (m_check.lines.size() == LinesBeforeReserve)
            ReserveForFile();
        MapCheckLine& out = m_check.lines.emplace_back();
        out.number = line.number;
        qsizetype kept = std::min(line.text.size(), MaxCheckLineTextBytes);
        // text[kept] is the first byte left out. If it continues a UTF-8 character (top bits 10),
        // the cut moves back to that character's start: between the bytes D0 A6 of «Ц», kept drops
        // by one and both bytes go. In code page 1251 a cut can fall anywhere.
        if (kept < line.text.size() && line.encoding != MapEncoding::Cp1251) {
            while (kept > 0 && (static_cast<unsigned char>(line.text[kept]) & 0xC0) == 0x80)
                --kept; // a character of several bytes is kept whole or not at all
        }
        // Taken before the append, and kept as an offset because the shared text may move in
        // memory as it grows.
        out.textBegin = m_check.text.size();
        out.textLength = quint16(kept);
        out.textShortened = kept < line.text.size();
        m_check.text.append(line.text.first(kept));
        if (line.cutAtCtrlZ)
            out.findings |= MapCheckFinding::CutAtCtrlZ;
        if (line.droppedCarriageReturn)
            out.findings |= MapCheckFinding::DroppedCarriageReturn;

        out.kind = KindOf(line);
        // Judged on the full line, not on the part kept, so a shortened line still gets its real
        // address and findings.
        if (out.kind == MapCheckLineKind::Entry)
            JudgeEntry(line.text, line.encoding, out);
        else if (out.kind == MapCheckLineKind::Other)
            out.findings |= MapCheckFinding::NoEntryPrefix;

        // Counted once the findings are complete. The two tests are separate, so a line with both
        // an error and a remark adds to both totals.
        if (out.HasProblem())
            ++m_check.problemLines;
        if (out.HasNote())
            ++m_check.noteLines;
    }

private:
    static constexpr size_t LinesBeforeReserve = 1024;

    // Room for as many lines as the whole file holds at the length of its first ones, so that a long map
    // is not copied over and over as its lines come in.
    void ReserveForFile()
    {
        // The average is rounded up and an eighth is added for shorter lines to come. If 1024
        // lines hold 30720 bytes, that makes 31 a line, and a file of 3100000 bytes gets room for
        // 100000 + 12500 + 1024 = 113524 lines. It is an estimate, not a limit.
        const qint64 bytesPerLine = std::max<qint64>(1, m_check.text.size() / qint64(LinesBeforeReserve) + 1);
        const qint64 lines = m_fileSize / bytesPerLine + m_fileSize / bytesPerLine / 8 + qint64(LinesBeforeReserve);
        m_check.lines.reserve(size_t(std::min(lines, MaxReservedLines)));
    }

    void JudgeEntry(QByteArrayView text, MapEncoding encoding, MapCheckLine& out)
    {
        // Counts entry lines only, from 0, whether or not the entry fits the theme; the rows show
        // it plus one.
        out.index = m_check.entryCount++;
        const auto* equals = static_cast<const char*>(std::memchr(text.data(), '=', text.size()));
        // The address runs from behind the two-character prefix to the first «=», or to the line's
        // end without one. In "0x1A=Фон" the sign is at 4, which leaves the two bytes "1A".
        // Searching bytes works in UTF-8 too, where no byte of a longer character equals «=».
        const qsizetype addressEnd = equals ? equals - text.data() : text.size();
        const HexReading address = ReadAddress(text.sliced(2, addressEnd - 2), encoding, m_scratch);
        out.address = address.value;
        if (!equals)
            out.findings |= MapCheckFinding::NoEquals;
        else if (addressEnd + 1 == text.size())
            out.findings |= MapCheckFinding::EmptyDescription;
        if (!address.isNumber)
            out.findings |= MapCheckFinding::AddressNotNumber;
        if (address.tooLong)
            out.findings |= MapCheckFinding::AddressTooLong;
        // Left out when no theme is open. A one-byte weight at 0xFF fits a theme of 256 bytes, one
        // at 0x100 does not.
        if (m_themeSize && !FitsTheme(address.value, m_length, *m_themeSize))
            out.findings |= MapCheckFinding::OutsideTheme;
        if (address.isNumber) { // every text that is no number reads as 0: one problem is enough
            // The call also records the address, so it has to run for entries outside the theme as
            // well. Values are compared, not texts: 1A and 001a are the same address.
            if (const qint64 first = m_firstLineAt.FindOrAdd(address.value, out.number); first != 0) {
                out.findings |= MapCheckFinding::RepeatedAddress;
                out.sameAddressLine = first;
            }
        }
    }

    MapFileCheck& m_check;
    const qint64 m_fileSize;
    const quint64 m_length;
    const std::optional<qint64> m_themeSize;
    FirstLineByAddress m_firstLineAt;
    QString m_scratch;
};

} // namespace

MapFileCheck CheckMapFile(const QString& path, MapKind kind, std::optional<qint64> themeSize)
{
    MapFileCheck check;
    check.kind = kind;
    check.path = path;
    const QFileInfo info(path);
    // 0 for anything but a regular file, which only makes the reservations smaller; whether the
    // path can be read is left to ForEachMapLine.
    const qint64 fileSize = info.isFile() ? info.size() : 0;
    check.text.reserve(std::min(fileSize, MaxReservedTextBytes));
    LineJudge judge(check, themeSize, fileSize);
    try {
        check.encoding = ForEachMapLine(path, [&judge, &check](const MapLine& line) {
            check.encoding = line.encoding; // known, should the reading fail further on
            judge(line);
            return true;
        });
    } catch (const PlatformError& error) {
        // The failure becomes part of the result instead of reaching the caller, and the lines
        // judged before it stay in check.
        check.error = error.Text();
    } catch (const std::bad_alloc&) { // a file of more lines than memory holds: nothing of it is kept
        // Saved first because the next assignment wipes it. That assignment also lets go of the
        // partial lines before the strings below are made.
        const std::optional<MapEncoding> encoding = check.encoding;
        check = MapFileCheck {};
        check.kind = kind;
        check.path = path;
        check.encoding = encoding;
        check.error = QCoreApplication::translate("PlatformError", "Out of memory");
    }
    return check;
}

MapCheckReport CheckMaps(const QStringList& folders, std::optional<qint64> themeSize)
{
    MapCheckReport report;
    report.themeSize = themeSize;
    for (const MapKind kind : AllMapKinds) {
        MapKindCheck& checked = report.kinds.emplace_back();
        checked.kind = kind;
        checked.folders = folders;
        // Goes on after the first find, so that overshadowed copies are checked too. With the file
        // missing in the first of three folders, the second folder's copy gets folderIndex 1 and
        // is used, the third's gets 2 and is not. An unreadable first copy still counts as the
        // used one.
        for (qsizetype folder = 0; folder < folders.size(); ++folder) {
            const QFileInfo found(MapPath(folders[folder], kind));
            if (!found.exists()) // as the lookup has it: a folder in the file's place counts
                continue;
            MapFileCheck& file = checked.files.emplace_back(CheckMapFile(found.absoluteFilePath(), kind, themeSize));
            file.folderIndex = folder;
            file.used = checked.files.size() == 1;
        }
    }
    return report;
}

// Null when the folder has no such file. The pointer leads into files and lasts only while that
// stays unchanged.
const MapFileCheck* MapKindCheck::FileIn(qsizetype folder) const
{
    const auto found = std::find_if(files.begin(), files.end(),
                                    [folder](const MapFileCheck& file) { return file.folderIndex == folder; });
    return found == files.end() ? nullptr : &*found;
}

// count gives one file's share: 1 or 0 makes the sum a number of files, a line total adds the
// lines up.
template <typename Count> static qint64 SumOverFiles(const MapCheckReport& report, Count&& count)
{
    qint64 sum = 0;
    for (const MapKindCheck& kind : report.kinds) {
        for (const MapFileCheck& file : kind.files)
            sum += count(file);
    }
    return sum;
}

bool MapCheckReport::HasProblems() const
{
    return SumOverFiles(*this, [](const MapFileCheck& file) { return file.HasProblems() ? 1 : 0; }) > 0;
}

// The two values of used split the files that HasProblems looks at: an error in an overshadowed
// file alone still denies the report its "no errors" summary.
qint64 MapCheckReport::FilesWithProblems(bool used) const
{
    return SumOverFiles(*this,
                        [used](const MapFileCheck& file) { return file.used == used && file.HasProblems() ? 1 : 0; });
}

qint64 MapCheckReport::ProblemLines() const
{
    return SumOverFiles(*this, [](const MapFileCheck& file) { return file.problemLines; });
}

qint64 MapCheckReport::UnreadableFiles() const
{
    return SumOverFiles(*this, [](const MapFileCheck& file) { return file.error.isEmpty() ? 0 : 1; });
}

QString MapCheckSummary(const MapCheckReport& report)
{
    if (!report.HasProblems())
        return QCoreApplication::translate("MapCheck", "Ошибок в картах нет.");
    return QCoreApplication::translate("MapCheck",
                                       "Файлов с ошибками: используемых — %1, неиспользуемых — %2. Строк с ошибками: "
                                       "%3, нечитаемых файлов: %4.")
        .arg(report.FilesWithProblems(true))
        .arg(report.FilesWithProblems(false))
        .arg(report.ProblemLines())
        .arg(report.UnreadableFiles());
}

QString MapEncodingName(MapEncoding encoding)
{
    switch (encoding) {
    case MapEncoding::Cp1251:
        return QStringLiteral("Windows-1251");
    case MapEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case MapEncoding::Utf8WithBom:
        return QCoreApplication::translate("MapCheck", "UTF-8 с меткой BOM");
    }
    return QString();
}

QString MapFileCheck::LineText(const MapCheckLine& line) const
{
    // The line must be one of this file's own, since its offset counts within this file's text.
    QString shown = DecodeMapText(QByteArrayView(text).sliced(line.textBegin, line.textLength),
                                  encoding.value_or(MapEncoding::Cp1251));
    // Each control character but the tab is replaced one for one, so text from a map cannot break
    // a row in two.
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 && c != u'\t')
            c = QChar::ReplacementCharacter;
    }
    if (line.textShortened)
        shown += u'…';
    return shown;
}

// The texts

// "файл <path>: используется; кодировка: UTF-8" and the like.
static QString FileHeading(const MapFileCheck& file, const MapKindCheck& kind)
{
    QString heading = QStringLiteral("  ");
    if (file.used)
        heading += QCoreApplication::translate("MapCheck", "файл %1: используется").arg(file.path);
    else
        heading += QCoreApplication::translate("MapCheck", "файл %1: не используется, перекрыт файлом %2")
                       .arg(file.path, kind.files.front().path);
    // Absent when reading failed before the first line was delivered.
    if (file.encoding)
        heading += QCoreApplication::translate("MapCheck", "; кодировка: %1").arg(MapEncodingName(*file.encoding));
    return heading;
}

MapCheckText::MapCheckText(const MapCheckReport& report)
    : m_report(report)
{
    m_top.append(
        report.themeSize
            ? QCoreApplication::translate("MapCheck", "Открытая тема: %1 байт.").arg(*report.themeSize)
            : QCoreApplication::translate("MapCheck", "Тема не открыта: записи не проверяются на размер темы."));
    qsizetype row = m_top.size();
    // The one place where row moves on, so parts follow each other without gaps, in rising order,
    // as the search in PartOf needs. After one top row, a kind not found in two folders takes four
    // rows from 1 (blank, name, two folders), and the next part starts at 5.
    const auto add = [this, &row](Part part) {
        part.firstRow = row;
        row += part.heading.size() + part.lineRows + (part.sum ? 1 : 0);
        m_parts.push_back(std::move(part));
    };
    for (const MapKindCheck& kind : report.kinds) {
        Part head;
        head.heading.append(QString()); // a blank line before each kind
        const QString name = MapFileName(kind.kind);
        if (!kind.Found()) {
            head.heading.append(QCoreApplication::translate("MapCheck", "%1: не найден. Искали в папках:").arg(name));
            for (const QString& folder : kind.folders)
                head.heading.append(QStringLiteral("    %1").arg(folder));
            add(std::move(head));
            continue;
        }
        head.heading.append(QStringLiteral("%1: %2").arg(name, kind.files.front().path));
        head.heading.append(QStringLiteral("  ")
                            + QCoreApplication::translate("MapCheck", "искали в папках по порядку:"));
        for (qsizetype folder = 0; folder < kind.folders.size(); ++folder) {
            const MapFileCheck* file = kind.FileIn(folder);
            const QString what = !file ? QCoreApplication::translate("MapCheck", "файла нет")
                : file->used           ? QCoreApplication::translate("MapCheck", "используется")
                             : QCoreApplication::translate("MapCheck", "не используется, перекрыт файлом %1")
                                   .arg(kind.files.front().path);
            head.heading.append(QStringLiteral("    %1: %2").arg(kind.folders[folder], what));
        }
        add(std::move(head));
        for (const MapFileCheck& file : kind.files) {
            Part part;
            part.file = &file;
            part.heading.append(FileHeading(file, kind));
            if (!file.error.isEmpty()) {
                // Taken before the append, so it is the index the error row is about to get: 1,
                // after the file heading at 0.
                part.problemRow = part.heading.size();
                part.heading.append(
                    QStringLiteral("  ")
                    + QCoreApplication::translate("MapCheck", "ошибка: файл не читается: %1").arg(file.error));
            }
            part.lineRows = qsizetype(file.lines.size());
            // Set for an unreadable file too, so its part also ends with a row of totals.
            part.sum = true;
            add(std::move(part));
        }
    }
    Part summary;
    summary.heading = QStringList {QString(), MapCheckSummary(report)};
    // Row 0 of this heading is the blank one, row 1 the summary; -1 matches no row.
    summary.problemRow = report.HasProblems() ? 1 : -1;
    add(std::move(summary));
    m_lineCount = row;
}

// Finds the first part that starts after row and steps back one. With parts starting at 1, 5 and
// 9, row 7 stops at 9 and gives the part at 5. A row before the first part would step outside the
// list, so callers deal with the top rows first.
const MapCheckText::Part& MapCheckText::PartOf(qsizetype row) const
{
    const auto after = std::upper_bound(m_parts.begin(), m_parts.end(), row,
                                        [](qsizetype wanted, const Part& part) { return wanted < part.firstRow; });
    return *(after - 1);
}

QString MapCheckText::Line(qsizetype row) const
{
    if (row < 0 || row >= m_lineCount)
        return QString();
    if (row < m_top.size())
        return m_top.at(row);
    const Part& part = PartOf(row);
    qsizetype local = row - part.firstRow;
    if (local < part.heading.size())
        return part.heading.at(local);
    local -= part.heading.size();
    // Only parts made for a file have rows beyond their heading, so the pointer is set here.
    const MapFileCheck& file = *part.file;
    if (local < part.lineRows)
        return LineRow(file, file.lines[size_t(local)]);
    return QStringLiteral("  ")
        + QCoreApplication::translate("MapCheck", "итог: записей: %1, строк с ошибками: %2, строк с замечаниями: %3")
              .arg(file.entryCount)
              .arg(file.problemLines)
              .arg(file.noteLines);
}

// Splits a row into heading, line and total just as Line does; the two must change together, or
// tones land on the wrong rows.
MapCheckTone MapCheckText::Tone(qsizetype row) const
{
    if (row < m_top.size() || row >= m_lineCount)
        return MapCheckTone::Plain;
    const Part& part = PartOf(row);
    qsizetype local = row - part.firstRow;
    if (local < part.heading.size())
        return local == part.problemRow ? MapCheckTone::Problem : MapCheckTone::Plain;
    local -= part.heading.size();
    if (local < part.lineRows) {
        const MapCheckLine& line = part.file->lines[size_t(local)];
        return line.HasProblem() ? MapCheckTone::Problem : line.HasNote() ? MapCheckTone::Note : MapCheckTone::Plain;
    }
    return part.file->HasProblems() ? MapCheckTone::Problem : MapCheckTone::Plain;
}

QString MapCheckText::Text() const
{
    QString text;
    for (qsizetype row = 0; row < m_lineCount; ++row) {
        text += Line(row);
        text += u'\n';
    }
    return text;
}

// Why a line that is not a comment does not count as an entry.
static QString NoEntryReason(const QString& text)
{
    if (text.startsWith(QLatin1String("0X")))
        return QCoreApplication::translate("MapCheck", "«0X» с заглавной X не начинает запись, нужно «0x»");
    const qsizetype first =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c != u' ' && c != u'\t'; }) - text.begin();
    // "  0x10=a" has first at 2 and lands here. A line of blanks only gives an empty rest and
    // falls through to the general reason, as does one with blanks before «0X».
    if (first > 0 && QStringView(text).sliced(first).startsWith(QLatin1String("0x")))
        return QCoreApplication::translate("MapCheck", "перед «0x» стоят пробелы или табуляция");
    return QCoreApplication::translate("MapCheck", "строка не начинается ни с «0x», ни с «;»");
}

QString MapCheckText::LineRow(const MapFileCheck& file, const MapCheckLine& line) const
{
    const QString text = file.LineText(line);
    QString row = QStringLiteral("  ");
    switch (line.kind) {
    case MapCheckLineKind::Entry: {
        // Split from the text as shown, which may be shortened, while line.address was read from
        // the whole line.
        const MapEntry entry = text;
        // The numbers go in one by one, but the three texts in a single call: a "%5" inside the
        // map's own address text would otherwise be taken for a place to fill.
        row += QCoreApplication::translate("MapCheck", "строка %1: запись №%2, адрес «%3» = 0x%4, описание «%5»")
                   .arg(line.number)
                   .arg(line.index + 1)
                   .arg(MapEntryAddress(entry), QString::number(line.address, 16).toUpper(), MapEntryText(entry));
        break;
    }
    case MapCheckLineKind::Comment:
        row += QCoreApplication::translate("MapCheck", "строка %1: комментарий: %2").arg(line.number).arg(text);
        break;
    case MapCheckLineKind::Empty:
        row += QCoreApplication::translate("MapCheck", "строка %1: пустая").arg(line.number);
        break;
    case MapCheckLineKind::Other:
        row +=
            QCoreApplication::translate("MapCheck", "строка %1: не запись, пропущена: «%2»").arg(line.number).arg(text);
        break;
    case MapCheckLineKind::EndOfText:
        row +=
            QCoreApplication::translate(
                "MapCheck", "строка %1: Ctrl+Z в начале строки: здесь текст карты кончается, дальше ничего не читается")
                .arg(line.number);
        break;
    }

    const auto problem = [&row](const QString& what) {
        row += QCoreApplication::translate("MapCheck", "; ошибка: %1").arg(what);
    };
    const auto note = [&row](const QString& what) {
        row += QCoreApplication::translate("MapCheck", "; замечание: %1").arg(what);
    };
    // Each finding is tested on its own, as a line can have several; errors are written before
    // remarks.
    const MapCheckFindings findings = line.findings;
    if (findings & MapCheckFinding::NoEntryPrefix)
        problem(NoEntryReason(text));
    if (findings & MapCheckFinding::NoEquals)
        problem(
            QCoreApplication::translate("MapCheck", "нет «=»: адресом считается всё до конца строки, описания нет"));
    if (findings & MapCheckFinding::AddressNotNumber)
        problem(QCoreApplication::translate("MapCheck",
                                            "адрес не шестнадцатеричное число, запись указывает на начало темы (0)"));
    if (findings & MapCheckFinding::AddressTooLong)
        problem(QCoreApplication::translate("MapCheck", "в адресе больше 16 цифр, старшие теряются"));
    if (findings & MapCheckFinding::EmptyDescription)
        problem(QCoreApplication::translate("MapCheck", "описание пустое"));
    if (findings & MapCheckFinding::RepeatedAddress) {
        const MapCheckLine& first = file.lines[size_t(line.sameAddressLine - 1)];
        problem(QCoreApplication::translate("MapCheck", "тот же адрес у записи №%1 в строке %2")
                    .arg(first.index + 1)
                    .arg(first.number));
    }
    if (findings & MapCheckFinding::OutsideTheme)
        note(QCoreApplication::translate(
            "MapCheck", "не помещается в открытую тему: в список не попадает, о ней пишется замечание по карте"));
    if (findings & MapCheckFinding::CutAtCtrlZ)
        note(QCoreApplication::translate("MapCheck", "Ctrl+Z внутри строки: остаток строки пропущен"));
    if (findings & MapCheckFinding::DroppedCarriageReturn)
        note(QCoreApplication::translate("MapCheck", "знак CR внутри строки выброшен"));
    return row;
}
