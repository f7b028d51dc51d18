#pragma once

#include <QtGlobal>

#include <optional>

// What an editor of map entries works on: the list item the user picked last with success, and the
// theme address of that item's entry, which the editor reads and writes. Nothing before a pick.
struct EntrySelection
{
    int item = -1;
    std::optional<quint64> address;

    void Reset() { *this = EntrySelection(); }
};
