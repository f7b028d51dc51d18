#include "ui/EntryListModel.h"

void EntryListModel::Reset(std::vector<EntryListItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_items.size()))
        return {};
    const EntryListItem& item = m_items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item.text;
    case Qt::UserRole:
        return QVariant::fromValue(item.index);
    default:
        return {};
    }
}
