#pragma once

#include "theme/ThemeStream.h"

#include <QByteArray>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <optional>

// The edit history of the open theme: each write into its stream is one step on a QUndoStack, held
// as the range of bytes the write changed. Undo puts back the bytes (and the size) the stream had
// before the step, redo those it had after it.

// At most this many steps are kept; the oldest goes first.
constexpr int HistoryLimit = 100;

// The bytes a step changed: from offset up to end, counted in the larger of its two sizes. A write
// that put back the very bytes it found changed none and has an empty range.
struct EditRange
{
    qint64 offset = 0;
    qint64 end = 0;

    [[nodiscard]] bool IsEmpty() const { return end <= offset; }
    // Whether the range shares a byte with the count bytes from start.
    [[nodiscard]] bool Touches(qint64 start, qint64 count) const
    {
        return !IsEmpty() && count > 0 && start < end && offset < start + count;
    }
};

// One step. It keeps a single copy of its range, that of the state the stream does not hold at the
// moment, and swaps it with the stream's bytes on every undo and redo.
class ThemeEdit final : public QUndoCommand
{
public:
    // before: the stream's whole content before the write (shared, not copied); the stream holds the
    // content after it. The write has been made: the redo that QUndoStack::push runs does nothing.
    ThemeEdit(ThemeStream& stream, const QByteArray& before, const QString& text);

    void undo() override;
    void redo() override;

    [[nodiscard]] EditRange Range() const { return m_range; }
    // The bytes this step keeps in memory.
    [[nodiscard]] qint64 HeldBytes() const { return m_held.size(); }

private:
    void Swap();

    ThemeStream& m_stream;
    EditRange m_range;
    QByteArray m_held; // the range's bytes in the state the stream does not hold now
    qint64 m_heldSize = 0; // the stream's size in that state
    bool m_pushed = false; // set by the first redo, which QUndoStack::push runs after the write
};

// Runs one write of an editor on the stream. With a history, whatever the write changed becomes one
// step named text, also when the write ends in an error after changing bytes (what it wrote stays
// written and can be taken back); a call that writes nothing adds no step. Without a history it is
// the plain write, as the command-line tool makes it.
template <typename Write>
void RecordWrite(ThemeStream& stream, QUndoStack* history, const QString& text, Write&& write);

// Takes back the last step; the range it put back, or nothing when there was no step to take.
std::optional<EditRange> UndoStep(QUndoStack& history);
// Does again the step taken back last; the range it put back, or nothing when there was none.
std::optional<EditRange> RedoStep(QUndoStack& history);

// The bytes that the history's steps keep in memory, all together.
[[nodiscard]] qint64 HistoryBytes(const QUndoStack& history);

namespace EditHistoryDetail {
struct Mark
{
    QByteArray before; // shares the stream's buffer until the write detaches it
    quint64 writes = 0;
};

inline Mark MarkBefore(const ThemeStream& stream)
{
    return {stream.Bytes(), stream.WriteCount()};
}

void PushIfWritten(ThemeStream& stream, QUndoStack& history, const QString& text, const Mark& mark);
} // namespace EditHistoryDetail

template <typename Write> void RecordWrite(ThemeStream& stream, QUndoStack* history, const QString& text, Write&& write)
{
    if (!history) {
        write();
        return;
    }
    const EditHistoryDetail::Mark mark = EditHistoryDetail::MarkBefore(stream);
    try {
        write();
    } catch (...) {
        EditHistoryDetail::PushIfWritten(stream, *history, text, mark);
        throw;
    }
    EditHistoryDetail::PushIfWritten(stream, *history, text, mark);
}
