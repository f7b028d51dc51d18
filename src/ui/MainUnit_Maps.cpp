// The three map files: held from start to close, and turned into entry lists at every load.

#include "ui_MainUnit.h"

#include "maps/MapLookup.h"
#include "ui/ClearMemo.h"
#include "ui/EntryListModel.h"
#include "ui/MainUnit.h"
#include "ui/ShowInfo.h"

// Run this before the first RebuildEntryLists, which casts each list's model to EntryListModel
// without checking it. The combo box is the model's parent and deletes it.
void TMainForm::SetupEntryLists()
{
    for (const MapKind kind : AllMapKinds) {
        QComboBox* list = EntryListOf(kind);
        list->setModel(new EntryListModel(list));
    }
}

void TMainForm::HoldMapFiles()
{
    for (const MapKind kind : AllMapKinds) {
        // A map that is not found and one that cannot be held get the same message, and the loop
        // still goes on to the next kind.
        const std::optional<QString> path = FindMapFile(m_programFolder, kind);
        if (!path || !m_heldMapFiles.HoldFile(*path, kind))
            ShowInfo(this, MissingMapText(kind));
    }
}

void TMainForm::ReleaseMapFiles()
{
    m_heldMapFiles.Release();
}

QComboBox* TMainForm::EntryListOf(MapKind kind) const
{
    switch (kind) {
    case MapKind::Colors:
        return m_ui->CB_ColorInFile;
    case MapKind::FontBold:
        return m_ui->CB_FontBoldInFile;
    case MapKind::Pictures:
        return m_ui->CB_EsciZ_Type;
    }
    // Reached only by a value outside the three kinds; the callers use the pointer without a null
    // check.
    return nullptr;
}

static QPlainTextEdit* NotesOf(const Ui::TMainForm& ui, MapKind kind)
{
    // Colors and FontBold share one memo, so their notes are appended one after the other.
    return kind == MapKind::Pictures ? ui.MEMO_PicturesMapTest : ui.MEMO_ColorBold_Exceptions;
}

TMainForm::EntryLists TMainForm::ReadEntryLists(qint64 themeSize)
{
    EntryLists lists;
    const auto paths = FindMapFilesIn(MapFolders(m_programFolder));
    for (const MapKind kind : AllMapKinds) {
        // A list whose map file is found nowhere keeps what it held.
        if (const std::optional<QString>& path = paths[size_t(kind)])
            lists[size_t(kind)] = FoundEntryList {*path, m_entryListCache.Build(*path, kind, themeSize)};
    }
    return lists;
}

void TMainForm::RebuildEntryLists(EntryLists lists)
{
    ClearMemo(m_ui->MEMO_PicturesMapTest);
    for (const MapKind kind : AllMapKinds) {
        std::optional<FoundEntryList>& found = lists[size_t(kind)];
        if (!found)
            continue;
        // The items carry only a MapIndex, so the path is kept for ChosenMapEntry and PickEntry to
        // read from the file the list was built from.
        m_entryListMaps[size_t(kind)] = found->mapPath;
        EntryList* entries = &found->list;
        QComboBox* list = EntryListOf(kind);
        // Taken out first, because the next line moves the rest of the entry list into the model.
        const QStringList notes = std::move(entries->notes);
        static_cast<EntryListModel*>(list->model())->Reset(std::move(*entries));
        list->setCurrentIndex(-1); // a list filled anew offers its items with none chosen
        if (!notes.isEmpty())
            NotesOf(*m_ui, kind)->appendPlainText(notes.join(u'\n'));
    }
}

std::optional<MapEntry> TMainForm::ChosenMapEntry(MapKind kind) const
{
    const QComboBox* list = EntryListOf(kind);
    if (list->currentIndex() < 0)
        return std::nullopt;
    // The entry is read from the map file again at each call, so a chosen item can still give
    // nothing.
    const MapIndex index = list->currentData().value<MapIndex>();
    return ReadMapEntry(m_entryListMaps[size_t(kind)], index);
}

// Needs an open theme. With the editor on item 2 and item 5 picked, the list shows 2 during the
// fetch; success sets it to 5 and stores 5 with its address, failure leaves both the list and the
// selection at 2.
std::optional<PickedEntry> TMainForm::PickEntry(MapKind kind, EntrySelection& selection)
{
    QComboBox* list = EntryListOf(kind);
    const int item = list->currentIndex();
    // Read before the list is turned back, while the item is still the one the user picked.
    const MapIndex index = list->itemData(item).value<MapIndex>();
    list->setCurrentIndex(selection.item); // a failed fetch leaves the list on the entry the editor works on
    const std::optional<PickedEntry> picked =
        FetchPickedEntry(m_entryListMaps[size_t(kind)], kind, index, m_themeStream->Size());
    if (!picked) {
        ShowInfo(this, MapChangedText(kind));
        return std::nullopt;
    }
    list->setCurrentIndex(item);
    selection = EntrySelection {item, picked->address};
    return picked;
}
