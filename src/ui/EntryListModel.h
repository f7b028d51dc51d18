#pragma once

#include "maps/EntryList.h"

#include <QAbstractListModel>

// The items of an entry list: each item's text, made when a view asks for it, and the MapIndex of
// the map entry it stands for under Qt::UserRole. A load replaces the items whole, which a list of
// thousands takes in one step.
class EntryListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void Reset(EntryList list); // its notes are not kept

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    EntryList m_list;
};
