#include "editors/EditHistory.h"

#include <algorithm>
#include <cstring>

// Blocks of this size are compared with memcmp before the bytes of the first block that differs.
constexpr qint64 CompareBlock = 4096;

// How many bytes from the start the two hold in common.
static qint64 CommonPrefix(const char* a, const char* b, qint64 count)
{
    qint64 at = 0;
    while (count - at >= CompareBlock && std::memcmp(a + at, b + at, CompareBlock) == 0)
        at += CompareBlock;
    while (at < count && a[at] == b[at])
        ++at;
    return at;
}

// How many bytes before the end the two hold in common.
static qint64 CommonSuffix(const char* a, const char* b, qint64 count)
{
    qint64 at = 0;
    while (count - at >= CompareBlock
           && std::memcmp(a + count - at - CompareBlock, b + count - at - CompareBlock, CompareBlock) == 0)
        at += CompareBlock;
    while (at < count && a[count - at - 1] == b[count - at - 1])
        ++at;
    return at;
}

// The range in which before and after differ. When the sizes differ it reaches to the larger end.
static EditRange ChangedRange(const QByteArray& before, const QByteArray& after)
{
    const qint64 common = std::min(before.size(), after.size());
    const qint64 offset = CommonPrefix(before.constData(), after.constData(), common);
    if (before.size() != after.size())
        return {offset, std::max(before.size(), after.size())};
    if (offset == common)
        return {};
    const qint64 suffix = CommonSuffix(before.constData() + offset, after.constData() + offset, common - offset);
    return {offset, common - suffix};
}

// The part of the range that lies inside a stream of the size.
static qint64 CountInside(const EditRange& range, qint64 size)
{
    return std::max<qint64>(0, std::min(range.end, size) - range.offset);
}

ThemeEdit::ThemeEdit(ThemeStream& stream, const QByteArray& before, const QString& text)
    : QUndoCommand(text)
    , m_stream(stream)
    , m_range(ChangedRange(before, stream.Bytes()))
    , m_held(before.mid(m_range.offset, CountInside(m_range, before.size())))
    , m_heldSize(before.size())
{ }

void ThemeEdit::undo()
{
    Swap();
}

void ThemeEdit::redo()
{
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    Swap();
}

void ThemeEdit::Swap()
{
    const qint64 position = m_stream.Position();
    const qint64 size = m_stream.Size();
    // Everything that can fail comes first: the bytes to keep are copied out, and a stream that
    // grows grows in the write, which throws before it changes anything.
    m_stream.SetPosition(m_range.offset);
    QByteArray current = m_stream.Read(CountInside(m_range, size));
    m_stream.SetPosition(m_range.offset);
    m_stream.Write(m_held); // the held range ends where the held size does, when the sizes differ
    m_stream.Truncate(m_heldSize);
    m_stream.SetPosition(position);
    m_held = std::move(current);
    m_heldSize = size;
}

void EditHistoryDetail::PushIfWritten(ThemeStream& stream, QUndoStack& history, const QString& text, const Mark& mark)
{
    if (stream.WriteCount() == mark.writes)
        return;
    history.push(new ThemeEdit(stream, mark.before, text));
}

static std::optional<EditRange> RangeOf(const QUndoCommand* command)
{
    const auto* edit = dynamic_cast<const ThemeEdit*>(command);
    if (!edit)
        return std::nullopt;
    return edit->Range();
}

std::optional<EditRange> UndoStep(QUndoStack& history)
{
    if (!history.canUndo())
        return std::nullopt;
    const std::optional<EditRange> range = RangeOf(history.command(history.index() - 1));
    history.undo();
    return range;
}

std::optional<EditRange> RedoStep(QUndoStack& history)
{
    if (!history.canRedo())
        return std::nullopt;
    const std::optional<EditRange> range = RangeOf(history.command(history.index()));
    history.redo();
    return range;
}

qint64 HistoryBytes(const QUndoStack& history)
{
    qint64 bytes = 0;
    for (int i = 0; i < history.count(); ++i) {
        if (const auto* edit = dynamic_cast<const ThemeEdit*>(history.command(i)))
            bytes += edit->HeldBytes();
    }
    return bytes;
}
