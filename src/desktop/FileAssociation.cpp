/*
 * Registers or unregisters the program as the opener of an extension through files in the user's
 * data and config folders. ToggleAssociation takes the state from the MIME package file alone,
 * then creates or removes that package, the desktop entry and the line in mimeapps.list, and last
 * has the desktop's caches rebuilt. The list belongs to other programs too, so it is edited by two
 * functions that take bytes and return bytes, with file access kept in small wrappers around them.
 */
#include "desktop/FileAssociation.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace {

const QByteArray DefaultApplicationsGroup = "[Default Applications]";

// Icon name of the program in the icon theme; the installed package puts it there.
const QString IconName = QStringLiteral("koravel");

// The MIME type, the desktop id and the package's file name are all built on this. A changed
// prefix would leave earlier registrations behind, as IsAssociated and the removal look for the
// new names.
QString Prefixed(const QString& ext)
{
    return QStringLiteral("koravel-") + ext;
}

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Writes the whole file or nothing into its folder, made first: a failed write keeps the file as it was.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw PlatformError::CannotCreate(
            path, QCoreApplication::translate("PlatformError", "Cannot create folder \"%1\"").arg(info.absolutePath()));
    WriteFileAtomically(path, bytes);
}

// The file's bytes; a missing file reads as empty.
QByteArray ReadFileIfPresent(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    return ReadWholeFile(path);
}

// The writer emits in call order: the namespace is set before mime-info starts so that it lands on
// that root element, and an attribute goes to the element opened last.
QByteArray MimePackage(const QString& ext)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), AssociationMimeType(ext));
    xml.writeTextElement(QStringLiteral("comment"), QStringLiteral("Phone theme"));
    xml.writeStartElement(QStringLiteral("comment"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("ru"));
    xml.writeCharacters(QStringLiteral("Тема телефона"));
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("icon"));
    xml.writeAttribute(QStringLiteral("name"), IconName);
    // TeX style files claim "*.sty" at the default weight 50; the user asked for this
    // program, so its glob must win over theirs.
    xml.writeEmptyElement(QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + ext);
    xml.writeAttribute(QStringLiteral("weight"), QStringLiteral("60"));
    xml.writeAttribute(QStringLiteral("case-sensitive"), QStringLiteral("true"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Runs a tool that rebuilds a desktop cache, without a shell; a missing tool is no fault,
// and neither is a failing one: the files are in place and the next rebuild picks them up.
void RunIfPresent(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // A started tool gets 60000 ms, a minute. The wait after kill keeps the QProcess from being
    // destroyed while its program still runs.
    if (process.waitForStarted() && !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
}

// Has to run after the files are written or deleted, since both tools build their caches from what
// the folders hold. The caller is blocked until the tools end or time out.
void RefreshCaches()
{
    RunIfPresent(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")});
    RunIfPresent(QStringLiteral("update-desktop-database"), {DataHome() + QStringLiteral("/applications")});
}

// mimeapps.list as lines, each with its own line ending (the last one may have none).
QList<QByteArray> SplitLines(const QByteArray& text)
{
    // Line endings stay on the lines so that join() gives back the input byte for byte: "a\r\nb"
    // becomes "a\r\n" and "b", and empty text gives no lines.
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf('\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(start, next - start));
        start = next;
    }
    return lines;
}

QByteArray LineEnding(const QByteArray& line)
{
    // CRLF is tested first because such a line ends with '\n' as well. An unterminated last line
    // gives an empty result.
    if (line.endsWith("\r\n"))
        return "\r\n";
    if (line.endsWith('\n'))
        return "\n";
    return {};
}

bool IsGroupHeader(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith('[') && trimmed.endsWith(']');
}

bool IsEntry(const QByteArray& line)
{
    // A comment such as "#a=b" is not an entry. KeyOf and ValuesOf rely on the '=' this checks
    // for, so callers ask here first.
    const QByteArray trimmed = line.trimmed();
    return !trimmed.isEmpty() && !trimmed.startsWith('#') && trimmed.contains('=');
}

QByteArray KeyOf(const QByteArray& line)
{
    return line.left(line.indexOf('=')).trimmed();
}

QList<QByteArray> ValuesOf(const QByteArray& line)
{
    QList<QByteArray> values;
    // Trimming takes the line ending off with the blanks, and empty pieces are skipped:
    // "t=a.desktop;;b.desktop;\n" gives a.desktop and b.desktop.
    for (const QByteArray& value : line.mid(line.indexOf('=') + 1).trimmed().split(';')) {
        if (!value.trimmed().isEmpty())
            values.append(value.trimmed());
    }
    return values;
}

QByteArray EntryLine(const QByteArray& key, const QList<QByteArray>& values, const QByteArray& ending)
{
    QByteArray line = key + '=';
    for (const QByteArray& value : values)
        line += value + ';';
    return line + ending;
}

// For each line, whether it belongs to a [Default Applications] group (the header included).
QList<bool> InDefaultApplications(const QList<QByteArray>& lines)
{
    QList<bool> inGroup;
    bool current = false;
    for (const QByteArray& line : lines) {
        // The state changes at headers alone, so lines before the first header count as outside,
        // and a later group of the same name counts as inside again.
        if (IsGroupHeader(line))
            current = line.trimmed() == DefaultApplicationsGroup;
        inGroup.append(current);
    }
    return inGroup;
}

void SetDefaultApplication(const QString& ext)
{
    const QString path = MimeAppsListPath();
    const QByteArray before = ReadFileIfPresent(path);
    const QByteArray after =
        WithDefaultApplication(before, AssociationMimeType(ext).toUtf8(), AssociationDesktopId(ext).toUtf8());
    // With our id already first and the line in EntryLine's form nothing changes, and the file is
    // not touched. A failed write throws on to ToggleAssociation's caller.
    if (after != before)
        WriteFile(path, after);
}

void RemoveDefaultApplication(const QString& ext)
{
    const QString path = MimeAppsListPath();
    try {
        const QByteArray before = ReadFileIfPresent(path);
        const QByteArray after =
            WithoutDefaultApplication(before, AssociationMimeType(ext).toUtf8(), AssociationDesktopId(ext).toUtf8());
        if (after == before)
            return;
        // A list that held nothing but our line goes with it.
        if (after.trimmed().isEmpty())
            QFile::remove(path);
        else
            WriteFile(path, after);
    } catch (const PlatformError&) {
        // Removing says nothing: a list that cannot be rewritten keeps our line.
    }
}

} // namespace

QString AssociationMimeType(const QString& ext)
{
    return QStringLiteral("application/x-") + Prefixed(ext);
}

QString AssociationDesktopId(const QString& ext)
{
    return Prefixed(ext) + QStringLiteral(".desktop");
}

QString AssociationMimePackagePath(const QString& ext)
{
    return DataHome() + QStringLiteral("/mime/packages/") + Prefixed(ext) + QStringLiteral(".xml");
}

QString AssociationDesktopEntryPath(const QString& ext)
{
    return DataHome() + QStringLiteral("/applications/") + AssociationDesktopId(ext);
}

QString MimeAppsListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

bool IsAssociated(const QString& ext)
{
    return QFileInfo::exists(AssociationMimePackagePath(ext));
}

bool ToggleAssociation(const QString& ext, const QString& programPath)
{
    if (IsAssociated(ext)) {
        QFile::remove(AssociationMimePackagePath(ext));
        QFile::remove(AssociationDesktopEntryPath(ext));
        RemoveDefaultApplication(ext);
        RefreshCaches();
        return false;
    }
    // The package goes first, so if a later write throws, IsAssociated already holds and the next
    // toggle removes what was written.
    WriteFile(AssociationMimePackagePath(ext), MimePackage(ext));
    WriteFile(AssociationDesktopEntryPath(ext), AssociationDesktopEntry(ext, programPath));
    SetDefaultApplication(ext);
    RefreshCaches();
    return true;
}

QString DesktopExecQuote(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Traced: /opt/50%/a$b becomes "/opt/50%%/a\$b", quotes included. Backslash is itself in
        // the list, so one in the path cannot be read as the start of an escape.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

QString DesktopEntryEscape(const QString& value)
{
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // One pass over the input, so the backslashes put in for \n or \s are not doubled again. A
        // blank counts only at index 0, where a reader would skip it as padding after the '='.
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QByteArray AssociationDesktopEntry(const QString& ext, const QString& programPath)
{
    // Two layers: the argument is quoted for Exec first, then the whole value is escaped for the
    // file, so '$' becomes \$ and then \\$. The %f stays outside DesktopExecQuote, which would
    // turn it into a literal %%f.
    const QString exec = DesktopExecQuote(programPath) + QStringLiteral(" %f");
    // One arg() call with three values fills the places in a single pass, so a %1 or %3 inside the
    // program's path is not taken for a place.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Koravel\n"
                                         "Comment=Phone theme editor\n"
                                         "Comment[ru]=Редактор тем телефонов\n"
                                         "Icon=%1\n"
                                         "Exec=%2\n"
                                         "MimeType=%3;\n"
                                         "Terminal=false\n"
                                         // Only an opener of files: the installed entry is the one in the menus.
                                         "NoDisplay=true\n")
                              .arg(IconName, DesktopEntryEscape(exec), AssociationMimeType(ext));
    return entry.toUtf8();
}

QByteArray WithDefaultApplication(const QByteArray& mimeAppsList, const QByteArray& mimeType,
                                  const QByteArray& desktopId)
{
    QList<QByteArray> lines = SplitLines(mimeAppsList);
    const QList<bool> inGroup = InDefaultApplications(lines);
    qsizetype groupEnd = -1; // after the last entry of the first [Default Applications] group
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!inGroup[i]) {
            if (groupEnd >= 0)
                break;
            continue;
        }
        if (IsGroupHeader(lines[i]) && groupEnd >= 0)
            break; // a second group of that name: the first one gets our line
        if (IsGroupHeader(lines[i]) || !lines[i].trimmed().isEmpty())
            groupEnd = i + 1;
        if (IsEntry(lines[i]) && KeyOf(lines[i]) == mimeType) {
            // Our id is taken out before it is put in front, so it is listed once: "a;ours;b;"
            // becomes "ours;a;b;". The other applications stay as fallbacks in their order.
            QList<QByteArray> values = ValuesOf(lines[i]);
            values.removeAll(desktopId);
            values.prepend(desktopId);
            lines[i] = EntryLine(mimeType, values, LineEnding(lines[i]));
            return lines.join();
        }
    }
    const QByteArray entry = EntryLine(mimeType, {desktopId}, "\n");
    // No such group: it is appended as a new one, after ending an unterminated last line. Empty
    // input gives just the header and the entry.
    if (groupEnd < 0) {
        QByteArray text = mimeAppsList;
        if (!text.isEmpty() && !text.endsWith('\n'))
            text += '\n';
        return text + DefaultApplicationsGroup + '\n' + entry;
    }
    if (LineEnding(lines[groupEnd - 1]).isEmpty())
        lines[groupEnd - 1] += '\n';
    lines.insert(groupEnd, entry);
    return lines.join();
}

QByteArray WithoutDefaultApplication(const QByteArray& mimeAppsList, const QByteArray& mimeType,
                                     const QByteArray& desktopId)
{
    const QList<QByteArray> lines = SplitLines(mimeAppsList);
    const QList<bool> inGroup = InDefaultApplications(lines);
    QList<QByteArray> kept;
    QList<qsizetype> emptiedHeaders; // indexes in kept of groups that lost an entry
    qsizetype header = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // An index into kept, not lines: the two drift apart as soon as a line is dropped.
        if (inGroup[i] && IsGroupHeader(line))
            header = kept.size();
        if (inGroup[i] && IsEntry(line) && KeyOf(line) == mimeType) {
            QList<QByteArray> values = ValuesOf(line);
            if (values.removeAll(desktopId) > 0) {
                // A group with two lines for the type is noted once; removing at the same index
                // twice would hit the lines that moved up.
                if (!emptiedHeaders.contains(header))
                    emptiedHeaders.append(header);
                if (!values.isEmpty())
                    kept.append(EntryLine(mimeType, values, LineEnding(line)));
                continue;
            }
        }
        kept.append(line);
    }
    // Drop a [Default Applications] group that our line leaves with nothing but blank lines.
    for (qsizetype n = emptiedHeaders.size() - 1; n >= 0; --n) {
        // Taken from the last to the first, so a removal does not shift the indexes still to come.
        const qsizetype first = emptiedHeaders[n];
        if (first < 0)
            continue;
        qsizetype end = first + 1;
        while (end < kept.size() && !IsGroupHeader(kept[end]) && kept[end].trimmed().isEmpty())
            ++end;
        // Just a header followed by blanks up to the next header or the end goes. For header,
        // blank, [Added Associations] as 0 to 2, end is 2 and two lines are removed; a comment or
        // another entry keeps the group.
        if (end == kept.size() || IsGroupHeader(kept[end]))
            kept.remove(first, end - first);
    }
    return kept.join();
}
