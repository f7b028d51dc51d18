#pragma once

#include <QPlainTextEdit>

// Empties a read-only memo. An empty one is left alone: clearing rebuilds the document and its layout
// even when there is nothing in it, which every load would otherwise pay three times.
inline void ClearMemo(QPlainTextEdit* memo)
{
    if (!memo->document()->isEmpty())
        memo->clear();
}
