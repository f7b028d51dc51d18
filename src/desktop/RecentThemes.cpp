/*
 * Keeps two lists of opened themes: the editor's own in the settings file and the desktop's shared
 * XBEL file. RememberRecentTheme queues a visit and returns; a single pool thread takes the
 * waiting visits as a batch and writes them to both lists. The public functions that read or
 * change the editor's list first wait for that thread, so they see queued visits and do not write
 * against it. The XBEL file is copied token by token with changes to the visited bookmark, and is
 * left alone if it cannot be understood.
 */
#include "desktop/RecentThemes.h"

#include "base/FileIo.h"
#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString RecentKey = QStringLiteral("RecentThemes/files");

const QString BookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString MimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString FreedesktopOwner = QStringLiteral("http://freedesktop.org");

QString Absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

void WriteRecentThemes(const QStringList& list)
{
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    if (list.isEmpty())
        settings.remove(RecentKey);
    else
        settings.setValue(RecentKey, list);
    settings.sync();
}

// Reads without waiting, for use on the writer thread and after a wait. Empty paths, repeats and
// whatever exceeds the limit are skipped, so an edited settings file cannot bring them in.
QStringList ReadRecentThemesNow()
{
    const QSettings settings(SettingsPath(), QSettings::IniFormat);
    QStringList list;
    for (const QString& path : settings.value(RecentKey).toStringList()) {
        if (!path.isEmpty() && !list.contains(path) && list.size() < RecentThemesLimit)
            list << path;
    }
    return list;
}

QString TimeText(const QDateTime& at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

// Writes what a bookmark file holds about the visit, one level of elements at a time, each block
// on lines of its own indented as the files of the desktop are.
class VisitWriter
{
public:
    // Keeps references, so the writer and the visit must outlive it. The time is turned into text
    // once, so all attributes of one visit agree.
    VisitWriter(QXmlStreamWriter& writer, const RecentVisit& visit)
        : m_writer(writer)
        , m_visit(visit)
        , m_time(TimeText(visit.at))
    { }

    // Elements are named by namespace URI; the writer finds the prefix from the root's
    // declarations, which WithRecentVisit makes sure of before this is called.
    void Application(const QString& indent, int count)
    {
        m_writer.writeCharacters(QStringLiteral("\n") + indent);
        m_writer.writeEmptyElement(BookmarkNs, QStringLiteral("application"));
        m_writer.writeAttribute(QStringLiteral("name"), m_visit.application);
        m_writer.writeAttribute(QStringLiteral("exec"), m_visit.exec);
        m_writer.writeAttribute(QStringLiteral("modified"), m_time);
        m_writer.writeAttribute(QStringLiteral("count"), QString::number(count));
    }

    void MetadataContent(const QString& indent)
    {
        m_writer.writeCharacters(QStringLiteral("\n") + indent);
        m_writer.writeEmptyElement(MimeNs, QStringLiteral("mime-type"));
        m_writer.writeAttribute(QStringLiteral("type"), m_visit.mimeType);
        m_writer.writeCharacters(QStringLiteral("\n") + indent);
        m_writer.writeStartElement(BookmarkNs, QStringLiteral("applications"));
        Application(indent + QStringLiteral("  "), 1);
        m_writer.writeCharacters(QStringLiteral("\n") + indent);
        m_writer.writeEndElement();
    }

    void Metadata(const QString& indent)
    {
        m_writer.writeCharacters(QStringLiteral("\n") + indent);
        m_writer.writeStartElement(QStringLiteral("metadata"));
        m_writer.writeAttribute(QStringLiteral("owner"), FreedesktopOwner);
        MetadataContent(indent + QStringLiteral("  "));
        m_writer.writeCharacters(QStringLiteral("\n") + indent);
        m_writer.writeEndElement();
    }

    void Info(const QString& indent)
    {
        m_writer.writeCharacters(QStringLiteral("\n") + indent);
        m_writer.writeStartElement(QStringLiteral("info"));
        Metadata(indent + QStringLiteral("  "));
        m_writer.writeCharacters(QStringLiteral("\n") + indent);
        m_writer.writeEndElement();
    }

    void Bookmark(const QString& href)
    {
        m_writer.writeCharacters(QStringLiteral("  "));
        m_writer.writeStartElement(QStringLiteral("bookmark"));
        m_writer.writeAttribute(QStringLiteral("href"), href);
        m_writer.writeAttribute(QStringLiteral("added"), m_time);
        m_writer.writeAttribute(QStringLiteral("modified"), m_time);
        m_writer.writeAttribute(QStringLiteral("visited"), m_time);
        Info(QStringLiteral("    "));
        m_writer.writeCharacters(QStringLiteral("\n  "));
        m_writer.writeEndElement();
        m_writer.writeCharacters(QStringLiteral("\n"));
    }

    [[nodiscard]] const QString& Time() const { return m_time; }

private:
    QXmlStreamWriter& m_writer;
    const RecentVisit& m_visit;
    QString m_time;
};

// Parsed in place of a missing or blank file, on the same path as a real one. It declares both
// prefixes, so none is added to its root.
const QByteArray EmptyBookmarkFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<xbel version=\"1.0\"\n"
                                     "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
                                     "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
                                     ">\n"
                                     "</xbel>\n";

} // namespace

QStringList WithRecentTheme(QStringList list, const QString& path)
{
    const QString absolute = Absolute(path);
    // Taken out before it is put in front, so opening a listed theme again moves it up: a, b, c
    // with c visited gives c, a, b. The loop below also shortens a list that came in too long.
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > RecentThemesLimit)
        list.removeLast();
    return list;
}

QString SettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/koravel/koravel.ini");
}

QStringList ReadRecentThemes()
{
    WaitForRecentThemes();
    return ReadRecentThemesNow();
}

void AddRecentTheme(const QString& path)
{
    // Waiting first keeps the order of visits, and keeps the writer thread from saving a list it
    // read before this change.
    WaitForRecentThemes();
    WriteRecentThemes(WithRecentTheme(ReadRecentThemesNow(), path));
}

void RemoveRecentTheme(const QString& path)
{
    WaitForRecentThemes();
    QStringList list = ReadRecentThemesNow();
    list.removeAll(path);
    list.removeAll(Absolute(path));
    WriteRecentThemes(list);
}

void ClearRecentThemes()
{
    // A visit still queued would otherwise put its theme back after the clearing.
    WaitForRecentThemes();
    WriteRecentThemes({});
}

QString DesktopRecentPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/recently-used.xbel");
}

// Returns nothing if the document is malformed or its root is not a plain xbel. depth counts open
// elements: xbel 1, bookmark 2, info 3, metadata 4, applications 5, application 6. The flags
// record which of these the visited bookmark has shown, and a missing one is written when its
// parent ends, since until then it may still come.
std::optional<QByteArray> WithRecentVisit(const QByteArray& xbel, const RecentVisit& visit)
{
    const QString href = QString::fromLatin1(QUrl::fromLocalFile(Absolute(visit.path)).toEncoded());
    QXmlStreamReader reader(xbel.trimmed().isEmpty() ? EmptyBookmarkFile : xbel);
    QByteArray result;
    QXmlStreamWriter writer(&result);
    VisitWriter ours(writer, visit);

    int depth = 0;
    bool rootSeen = false;
    bool bookmarkFound = false;
    // Inside the visited file's bookmark: where we are and what it has shown so far.
    bool inBookmark = false;
    bool infoSeen = false;
    bool inMetadata = false;
    bool metadataSeen = false;
    bool inApplications = false;
    bool applicationsSeen = false;
    bool applicationSeen = false;

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid)
            break;
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = reader.name();
            const QXmlStreamAttributes attributes = reader.attributes();
            if (depth == 1) {
                if (name != u"xbel" || !reader.namespaceUri().isEmpty())
                    return std::nullopt;
                rootSeen = true;
                writer.writeCurrentToken(reader);
                // Declared on the root, so that every element below finds its prefix.
                QStringList declared;
                // Compared by URI, as a file may use other prefixes. The root's start tag is still
                // open after writeCurrentToken, so a namespace added here lands in it.
                for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
                    declared << declaration.namespaceUri().toString();
                if (!declared.contains(BookmarkNs))
                    writer.writeNamespace(BookmarkNs, QStringLiteral("bookmark"));
                if (!declared.contains(MimeNs))
                    writer.writeNamespace(MimeNs, QStringLiteral("mime"));
                continue;
            }
            // Only bookmarks directly under the root match. The start tag is rebuilt by hand, so
            // its namespace declarations have to be carried over too; added and other attributes
            // stay, and the two times are replaced.
            if (depth == 2 && name == u"bookmark" && attributes.value(QStringLiteral("href")) == href) {
                inBookmark = true;
                bookmarkFound = true;
                writer.writeStartElement(QStringLiteral("bookmark"));
                for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
                    writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
                for (const QXmlStreamAttribute& attribute : attributes) {
                    if (attribute.name() != u"modified" && attribute.name() != u"visited")
                        writer.writeAttribute(attribute);
                }
                writer.writeAttribute(QStringLiteral("modified"), ours.Time());
                writer.writeAttribute(QStringLiteral("visited"), ours.Time());
                continue;
            }
            if (inBookmark && depth == 3 && name == u"info")
                infoSeen = true;
            // Metadata of other owners is copied unchanged, and our part goes into the block of
            // this owner.
            if (inBookmark && depth == 4 && name == u"metadata"
                && attributes.value(QStringLiteral("owner")) == FreedesktopOwner) {
                inMetadata = true;
                metadataSeen = true;
            }
            if (inMetadata && depth == 5 && name == u"applications" && reader.namespaceUri() == BookmarkNs) {
                inApplications = true;
                applicationsSeen = true;
            }
            if (inApplications && depth == 6 && name == u"application" && reader.namespaceUri() == BookmarkNs
                && attributes.value(QStringLiteral("name")) == visit.application) {
                applicationSeen = true;
                writer.writeStartElement(BookmarkNs, QStringLiteral("application"));
                for (const QXmlStreamAttribute& attribute : attributes) {
                    if (attribute.name() != u"modified" && attribute.name() != u"count")
                        writer.writeAttribute(attribute);
                }
                writer.writeAttribute(QStringLiteral("modified"), ours.Time());
                // A missing or unreadable count reads as 0 and a negative one is raised to 0, so 4
                // becomes 5 and -3 becomes 1.
                const int count = attributes.value(QStringLiteral("count")).toInt();
                writer.writeAttribute(QStringLiteral("count"), QString::number(qMax(count, 0) + 1));
                continue;
            }
            writer.writeCurrentToken(reader);
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            // What the visited file's bookmark lacks goes in before the element that should hold it ends.
            if (inApplications && depth == 5) {
                // depth still includes the element that is ending, so 5 is applications itself.
                // Its flag is cleared here so that a later element at depth 6 is not taken for one
                // of its children.
                if (!applicationSeen)
                    ours.Application(QStringLiteral("          "), 1);
                inApplications = false;
            } else if (inMetadata && depth == 4) {
                if (!applicationsSeen)
                    ours.MetadataContent(QStringLiteral("        "));
                inMetadata = false;
            } else if (inBookmark && depth == 3 && reader.name() == u"info") {
                if (!metadataSeen)
                    ours.Metadata(QStringLiteral("      "));
            } else if (inBookmark && depth == 2) {
                if (!infoSeen)
                    ours.Info(QStringLiteral("    "));
                inBookmark = false;
            } else if (depth == 1 && !bookmarkFound) {
                // The root ends and no bookmark matched: a new one becomes the last child.
                ours.Bookmark(href);
            }
            // Closes rebuilt start tags as well as copied ones, as both left their end to this
            // token.
            writer.writeCurrentToken(reader);
            --depth;
            continue;
        }
        if (token == QXmlStreamReader::StartDocument) {
            // Written as it is written anyway: version 1.0 in UTF-8, with or without a declaration
            // before. The reader reports no blanks before the root.
            writer.writeStartDocument();
            writer.writeCharacters(QStringLiteral("\n"));
            continue;
        }
        writer.writeCurrentToken(reader);
    }
    // The reader reports a cut-off document as an error too, so a partial result is dropped rather
    // than returned.
    if (reader.hasError() || !rootSeen)
        return std::nullopt;
    return result;
}

void AddToDesktopRecent(const QList<RecentVisit>& visits)
{
    const QString path = DesktopRecentPath();
    const QFileInfo info(path);
    std::optional<QByteArray> updated = info.exists() ? ReadWholeFile(path) : QByteArray();
    for (const RecentVisit& visit : visits) {
        // Each visit works on the result of the one before. One refusal ends the whole update
        // before anything is written, so the file stays as it was.
        updated = WithRecentVisit(*updated, visit);
        if (!updated)
            return;
    }
    if (!QDir().mkpath(info.absolutePath()))
        throw PlatformError::CannotCreate(
            path, QCoreApplication::translate("PlatformError", "Cannot create folder \"%1\"").arg(info.absolutePath()));
    WriteFileAtomically(path, *updated);
}

namespace {

// The visits not yet written, and the one thread that writes them, so that the lists are written
// in the order of the visits and never by two writers at once.
struct WaitingVisits
{
    WaitingVisits() { writer.setMaxThreadCount(1); }

    QMutex mutex;
    QList<RecentVisit> visits;
    // Declared last, so destroyed first: QThreadPool's destructor waits for a running write, which
    // still needs the mutex and the visits above.
    QThreadPool writer;
};

WaitingVisits& Waiting()
{
    static WaitingVisits waiting;
    return waiting;
}

// Every visit waiting at the moment, in one write of each list.
void WriteWaitingVisits()
{
    QList<RecentVisit> visits;
    {
        // Held just for the swap, so RememberRecentTheme does not wait while files are written.
        const QMutexLocker lock(&Waiting().mutex);
        visits.swap(Waiting().visits);
    }
    if (visits.isEmpty())
        return;
    // Not ReadRecentThemes: that waits for the pool, and this thread, being part of it, would wait
    // for itself.
    QStringList list = ReadRecentThemesNow();
    for (const RecentVisit& visit : visits)
        list = WithRecentTheme(list, visit.path);
    WriteRecentThemes(list);
    try {
        AddToDesktopRecent(visits);
    } catch (const PlatformError& error) {
        // The desktop's list is a courtesy: a file of it that cannot be written stops nothing.
        qWarning("%s", qUtf8Printable(error.Text()));
    }
}

} // namespace

// Returns without touching a file. Three visits before the writer wakes give sizes 1, 2 and 3, so
// one job starts and writes all three; once it has swapped them out, the next visit makes the size
// 1 and starts another.
void RememberRecentTheme(const RecentVisit& visit)
{
    const QMutexLocker lock(&Waiting().mutex);
    Waiting().visits << visit;
    // The first visit of a batch starts a write; later ones join it until the writer takes them.
    if (Waiting().visits.size() == 1)
        Waiting().writer.start(WriteWaitingVisits);
}

void WaitForRecentThemes()
{
    // Blocks until queued jobs have run, with no time limit. Calling this with the mutex held
    // would deadlock, as the job needs that mutex to take its visits.
    Waiting().writer.waitForDone();
}
