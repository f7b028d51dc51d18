#pragma once

#include "editors/GimpPalette.h"
#include "editors/OverviewRows.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ThemeStream;

// The theme overview's tables over the rows of one map file each. A cell is read from the theme and
// formatted when a view asks for it; a change of the theme makes the views ask again. An edit made in
// a cell goes to the writer, which makes it one step of the theme's history.
class OverviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Runs one edit of the theme as a step named text; false when it ended in an error (already shown).
    using Writer = std::function<bool(const QString& text, const std::function<void(ThemeStream&)>& write)>;

    // The map entry's MapIndex under Qt::UserRole, the colour of a swatch under ColorRole.
    static constexpr int ColorRole = Qt::UserRole + 1;

    // titles: the columns' header texts, in column order; their number is the number of columns.
    OverviewModel(Writer writer, QStringList titles, QObject* parent);

    // New rows over the theme (none: empty); the theme outlives the rows or is given again.
    virtual void Reset(OverviewRows rows, const ThemeStream* theme);
    // The theme's bytes changed: every shown cell is asked again.
    virtual void Refresh();

    [[nodiscard]] const OverviewRows& Rows() const { return m_rows; }
    [[nodiscard]] const ThemeStream* Theme() const { return m_theme; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // An input typed in place was refused; nothing was written.
    void Refused(const QString& reason);
    // An edit made here was written.
    void Written();

protected:
    [[nodiscard]] bool Write(const QString& text, const std::function<void(ThemeStream&)>& write);
    [[nodiscard]] const OverviewRow& RowAt(const QModelIndex& index) const
    {
        return m_rows.rows[std::size_t(index.row())];
    }
    [[nodiscard]] QVariant CommonData(const QModelIndex& index, int role) const; // number, description, note

    OverviewRows m_rows;
    const ThemeStream* m_theme = nullptr;

private:
    QStringList m_titles;
    Writer m_writer;
};

// Colours: "Цвет №N", the description, a swatch, RRGGBB and the transparency, edited in place; the
// map note of an entry the theme cannot hold.
class ColorOverviewModel : public OverviewModel
{
    Q_OBJECT

public:
    enum Column { Number, Description, Swatch, Hex, Transparency, Note, ColumnCount };

    ColorOverviewModel(Writer writer, QObject* parent);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A refused input says so through Refused and returns false.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Why a text typed into the cell would be refused; empty when it would be taken.
    [[nodiscard]] QString RefusalFor(const QModelIndex& index, const QString& typed) const;

    // One colour, or one transparency, into the rows (source rows, in any order) as one step.
    bool SetColor(const std::vector<int>& rows, const QString& colorText);
    // Rows whose transparency byte lies outside the theme are passed over; false when none took it.
    bool SetTransparency(const std::vector<int>& rows, int value);
    // A colour of its own into each row of the changes, as one step named text.
    bool SetColors(const std::vector<PaletteChange>& changes, const QString& text);
};

// Font weights: "Жирность №N", the description and a check box, ticked for bold, edited in place.
class FontWeightOverviewModel : public OverviewModel
{
    Q_OBJECT

public:
    enum Column { Number, Description, Bold, Note, ColumnCount };

    FontWeightOverviewModel(Writer writer, QObject* parent);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
};

// Pictures: a thumbnail and the description of each picture entry, one column for a list view. A
// thumbnail is drawn when first shown and again only when its slot's bytes have changed.
class PictureOverviewModel : public OverviewModel
{
    Q_OBJECT

public:
    static constexpr QSize ThumbnailSize {120, 160};

    PictureOverviewModel(Writer writer, QObject* parent);

    void Reset(OverviewRows rows, const ThemeStream* theme) override;
    void Refresh() override;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The picture (240x320) into the row's entry, as one step named after the entry.
    bool SetPicture(int row, const QImage& picture);

private:
    struct Thumbnail
    {
        QByteArray slot; // the bytes it was drawn from
        QPixmap pixmap;
    };
    [[nodiscard]] QByteArrayView SlotBytes(const OverviewRow& row) const; // empty when it does not fit
    mutable std::vector<std::optional<Thumbnail>> m_thumbnails;
};

// Keeps the rows whose item text or description holds the filter text, letter case ignored.
class OverviewFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetFilter(const QString& text);
    [[nodiscard]] QString Filter() const { return m_filter; }

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_filter;
};
