/*
 * Serves an entry list to Qt views, and replaces it between beginResetModel and endResetModel so
 * that views discard their old indexes.
 */
#include "ui/EntryListModel.h"

void EntryListModel::Reset(EntryList list)
{
    list.notes.clear();
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is an item of this flat list, and items have no children.
    return parent.isValid() ? 0 : int(m_list.items.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_list.items.size()))
        return {};
    const auto item = std::size_t(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_list.ItemText(item);
    case Qt::UserRole:
        return QVariant::fromValue(m_list.items[item].index);
    default:
        return {};
    }
}
