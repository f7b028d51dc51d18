/*
 * Serves the colour, font-weight and picture entries of an open theme to Qt views, reading values
 * from the theme's bytes when data() is called. Edits, whether typed in a cell or asked for by the
 * window, meet in OverviewModel::Write, which hands a closure to the writer and emits Written on
 * success; the models themselves hold the theme as const. Reset has to come first, since without a
 * theme there are no cell values and no flags, and Refresh has to follow a change of the bytes for
 * views to notice it. The setters take source rows, not the rows of the filter proxy.
 */
#include "ui/OverviewModels.h"

#include "editors/ColorEntry.h"
#include "editors/FontWeight.h"
#include "pictures/PictureSlot.h"
#include "theme/ScreenColor.h"
#include "theme/ThemeLayout.h"
#include "theme/ThemeStream.h"

#include <QColor>
#include <QImage>
#include <QPalette>

#include <algorithm>

OverviewModel::OverviewModel(Writer writer, QStringList titles, QObject* parent)
    : QAbstractTableModel(parent)
    , m_titles(std::move(titles))
    , m_writer(std::move(writer))
{ }

// Rows and theme change inside one model reset, so views drop their old indexes and cannot pair
// new rows with the old theme.
void OverviewModel::Reset(OverviewRows rows, const ThemeStream* theme)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_theme = theme;
    endResetModel();
}

// With no rows the last index would be at row -1, which is invalid, so nothing is emitted then.
// The number of rows must be unchanged here; a new set of rows needs Reset.
void OverviewModel::Refresh()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// A valid parent is a cell, and the cells of a table have no children.
int OverviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.Count());
}

int OverviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A column without a title (the pictures' one, shown in a list) keeps the model's default header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_titles.size()
        || m_titles[section].isEmpty())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_titles[section];
}

// Without a theme the writer is not called. Written follows a true result alone, so a failed step
// gives no sign of success.
bool OverviewModel::Write(const QString& text, const std::function<void(ThemeStream&)>& write)
{
    if (!m_theme || !m_writer(text, write))
        return false;
    emit Written();
    return true;
}

// The fallback of the three data() methods for roles they do not answer themselves. The row is not
// range checked here, so the caller must have done it. The note serves as tooltip only for a row
// that does not fit.
QVariant OverviewModel::CommonData(const QModelIndex& index, int role) const
{
    const OverviewRow& row = RowAt(index);
    switch (role) {
    case Qt::UserRole:
        return QVariant::fromValue(row.index);
    case Qt::ToolTipRole:
        if (!row.Fits())
            return row.note;
        break;
    default:
        break;
    }
    return {};
}

// --- colours -------------------------------------------------------------------------------------

ColorOverviewModel::ColorOverviewModel(Writer writer, QObject* parent)
    : OverviewModel(std::move(writer),
                    {tr("Номер"), tr("Описание"), tr("Цвет"), tr("RRGGBB"), tr("Прозрачность"), tr("Замечание")},
                    parent)
{ }

// A row that does not fit still shows its number, description and note, while the columns read
// from the theme stay empty.
QVariant ColorOverviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !m_theme)
        return {};
    const OverviewRow& row = RowAt(index);
    const auto column = Column(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (column) {
        case Number:
            return m_rows.ItemText(std::size_t(index.row()));
        case Description:
            return row.description;
        case Note:
            return row.note;
        case Hex:
            if (row.Fits())
                return ColorTextAt(*m_theme, row.address).value_or(QString());
            return {};
        case Transparency:
            if (!row.Fits())
                return {};
            // An editor gets the value as text, to match the line edit used in the cell, while the
            // display role keeps the number.
            if (const std::optional<int> value = TransparencyAt(*m_theme, row.address))
                return role == Qt::EditRole ? QVariant(QString::number(*value)) : QVariant(*value);
            return {};
        default:
            return {};
        }
    }
    // No valid colour is returned when the theme gives no text for the address; the delegate then
    // paints no box.
    if (role == ColorRole && column == Swatch && row.Fits()) {
        if (const std::optional<QString> text = ColorTextAt(*m_theme, row.address))
            return ToQColor(ScreenColorFromText(*text));
        return {};
    }
    if (role == Qt::TextAlignmentRole && (column == Hex || column == Transparency))
        return int(Qt::AlignCenter);
    if (role == Qt::ToolTipRole && row.Fits()) {
        switch (column) {
        case Swatch:
            return tr("Двойной щелчок: выбрать цвет в диалоге");
        case Hex:
            return tr("Двойной щелчок или F2: ввести шесть шестнадцатеричных цифр RRGGBB");
        case Transparency:
            // An entry can fit while its transparency byte lies past the end of the theme, so this
            // column needs a test beyond Fits().
            if (!TransparencyAt(*m_theme, row.address))
                return tr("Байт прозрачности этого цвета лежит за концом темы");
            return tr("Двойной щелчок или F2: ввести прозрачность от 0 до 100");
        default:
            break;
        }
    }
    return CommonData(index, role);
}

// Hex can be edited in every row that fits, Transparency only where its byte exists. setData
// relies on these flags to turn away the other columns.
Qt::ItemFlags ColorOverviewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !m_theme || !RowAt(index).Fits())
        return Qt::NoItemFlags; // shown greyed, and never chosen for a step
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const quint64 address = RowAt(index).address;
    if (index.column() == Hex || (index.column() == Transparency && TransparencyAt(*m_theme, address)))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Uses the same readers as setData, so the check made while the cell is open and the one made at
// writing agree.
QString ColorOverviewModel::RefusalFor(const QModelIndex& index, const QString& typed) const
{
    if (index.column() == Hex)
        return ReadColorInput(typed).refusal;
    if (index.column() == Transparency)
        return ReadTransparencyInput(typed).refusal;
    return QString();
}

// The flag test lets through only Hex and Transparency, so a cell that is not Hex below must be
// Transparency. The refusal comes before the write, and a refused text makes no step.
bool ColorOverviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString typed = value.toString();
    if (const QString refusal = RefusalFor(index, typed); !refusal.isEmpty()) {
        emit Refused(refusal);
        return false;
    }
    if (index.column() == Hex)
        return SetColor({index.row()}, ReadColorInput(typed).colorText);
    return SetTransparency({index.row()}, ReadTransparencyInput(typed).value);
}

namespace {

// The rows that can take an edit, in map order, with their item texts and addresses.
struct ChosenRows
{
    QStringList items;
    std::vector<quint64> addresses;
};

// Sorting brings duplicates together for unique, so an entry is named and written once: rows 5, 2,
// 5 become 2, 5. Rows out of range or not fitting are dropped without a word, and an empty result
// tells the caller to make no step.
ChosenRows Chosen(const OverviewRows& rows, std::vector<int> chosen)
{
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    ChosenRows result;
    for (const int row : chosen) {
        if (row < 0 || std::size_t(row) >= rows.Count() || !rows.rows[std::size_t(row)].Fits())
            continue;
        result.items << rows.ItemText(std::size_t(row));
        result.addresses.push_back(rows.rows[std::size_t(row)].address);
    }
    return result;
}

} // namespace

// The colour text is not checked here: setData has checked what was typed, and other callers must
// bring a text in the same form.
bool ColorOverviewModel::SetColor(const std::vector<int>& rows, const QString& colorText)
{
    const ChosenRows chosen = Chosen(m_rows, rows);
    if (chosen.addresses.empty())
        return false;
    // The closure refers to local variables, so the writer has to run it before it returns.
    return Write(StepName(tr("цвет (%1)"), chosen.items),
                 [&](ThemeStream& theme) { WriteColors(theme, chosen.addresses, colorText); });
}

bool ColorOverviewModel::SetTransparency(const std::vector<int>& rows, int value)
{
    // Tested here because TransparencyAt below needs the theme, before Write makes its own test.
    if (!m_theme)
        return false;
    std::vector<int> inside; // only those whose transparency byte the theme holds are named
    for (const int row : rows) {
        if (row >= 0 && std::size_t(row) < m_rows.Count()
            && TransparencyAt(*m_theme, m_rows.rows[std::size_t(row)].address))
            inside.push_back(row);
    }
    const ChosenRows chosen = Chosen(m_rows, inside);
    if (chosen.addresses.empty())
        return false;
    return Write(StepName(tr("прозрачность (%1)"), chosen.items),
                 [&](ThemeStream& theme) { WriteTransparencies(theme, chosen.addresses, value); });
}

bool ColorOverviewModel::SetColors(const std::vector<PaletteChange>& changes, const QString& text)
{
    // The addresses are gathered first, so that changes which all fall away make no empty step.
    std::vector<std::pair<quint64, QString>> writes;
    for (const PaletteChange& change : changes) {
        if (change.row < m_rows.Count() && m_rows.rows[change.row].Fits())
            writes.emplace_back(m_rows.rows[change.row].address, change.to);
    }
    if (writes.empty())
        return false;
    return Write(text, [&](ThemeStream& theme) {
        // WriteColors puts one text into a list of addresses, so different colours need a call
        // each; being in one closure, they still form one step.
        for (const auto& [address, colorText] : writes)
            WriteColors(theme, {address}, colorText);
    });
}

// --- font weights --------------------------------------------------------------------------------

FontWeightOverviewModel::FontWeightOverviewModel(Writer writer, QObject* parent)
    : OverviewModel(std::move(writer), {tr("Номер"), tr("Описание"), tr("Жирный"), tr("Замечание")}, parent)
{ }

QVariant FontWeightOverviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !m_theme)
        return {};
    const OverviewRow& row = RowAt(index);
    const auto column = Column(index.column());
    if (role == Qt::DisplayRole) {
        switch (column) {
        case Number:
            return m_rows.ItemText(std::size_t(index.row()));
        case Description:
            return row.description;
        case Note:
            return row.note;
        default:
            return {};
        }
    }
    // The weight is given as a check state alone; the Bold column has no display text.
    if (role == Qt::CheckStateRole && column == Bold && row.Fits()) {
        if (const std::optional<bool> bold = FontWeightAt(*m_theme, row.address))
            return *bold ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    return CommonData(index, role);
}

Qt::ItemFlags FontWeightOverviewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !m_theme || !RowAt(index).Fits())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Bold)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool FontWeightOverviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != Bold || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    // The view sends the new state as a number, and anything but Checked is written as not bold.
    const bool bold = Qt::CheckState(value.toInt()) == Qt::Checked;
    const quint64 address = RowAt(index).address;
    return Write(tr("жирность (%1)").arg(m_rows.ItemText(std::size_t(index.row()))),
                 [&](ThemeStream& theme) { WriteFontWeight(theme, address, bold); });
}

// --- pictures ------------------------------------------------------------------------------------

void PictureOverviewModel::Reset(OverviewRows rows, const ThemeStream* theme)
{
    // The cache is sized before the base class resets, because the end of the reset lets views ask
    // for data at once and data() indexes it by row. The rows are also counted here before they
    // are moved away.
    m_thumbnails.assign(rows.Count(), std::nullopt);
    OverviewModel::Reset(std::move(rows), theme);
}

// Gives a view of the bytes, not a copy, so data() copies them before keeping them. An empty view
// covers no theme, a row that does not fit and a slot running past the end.
QByteArrayView PictureOverviewModel::SlotBytes(const OverviewRow& row) const
{
    if (!m_theme || !row.Fits() || !SlotFits(row.address, m_theme->Size()))
        return {};
    return QByteArrayView(m_theme->Bytes()).sliced(qsizetype(row.address), ThemeLayout::PictureSlotLength);
}

void PictureOverviewModel::Refresh()
{
    // Drops just the thumbnails whose kept bytes differ from the theme's, and the next request
    // draws them again. One not yet drawn costs no comparison, and a grey placeholder stays as
    // long as its slot is still empty.
    for (std::size_t row = 0; row < m_thumbnails.size(); ++row) {
        if (m_thumbnails[row] && SlotBytes(m_rows.rows[row]) != QByteArrayView(m_thumbnails[row]->slot))
            m_thumbnails[row].reset();
    }
    OverviewModel::Refresh();
}

PictureOverviewModel::PictureOverviewModel(Writer writer, QObject* parent)
    : OverviewModel(std::move(writer), {QString()}, parent) // one column, for a list view
{ }

QVariant PictureOverviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !m_theme)
        return {};
    const auto at = std::size_t(index.row());
    const OverviewRow& row = m_rows.rows[at];
    switch (role) {
    case Qt::DisplayRole:
        return row.Fits() ? row.description : row.description + u'\n' + row.note;
    case Qt::DecorationRole: {
        // The cache is mutable because data() is const yet fills it on the first request.
        std::optional<Thumbnail>& thumbnail = m_thumbnails[at];
        if (!thumbnail) {
            const QByteArrayView slot = SlotBytes(row);
            QPixmap pixmap(ThumbnailSize);
            if (slot.isEmpty()) {
                pixmap.fill(QPalette().color(QPalette::Disabled, QPalette::Window));
            } else {
                ThemeStream copy(m_theme->Bytes()); // shares the bytes; the decode moves only its position
                // The proportions are kept, so a 240x320 picture halves to exactly 120x160.
                pixmap = QPixmap::fromImage(DecodePictureSlot(copy, qint64(row.address))
                                                .scaled(ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            }
            // The placeholder is stored too, with empty bytes, so it is not made again at each
            // paint.
            thumbnail = Thumbnail {slot.toByteArray(), pixmap};
        }
        return thumbnail->pixmap;
    }
    case Qt::ToolTipRole:
        if (row.Fits())
            return tr("Двойной щелчок: показать на вкладке картинок. Перетащите сюда файл картинки, чтобы "
                      "вставить его с подгонкой.");
        break;
    default:
        break;
    }
    return CommonData(index, role);
}

Qt::ItemFlags PictureOverviewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !m_theme || !RowAt(index).Fits())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// A row without a whole slot is turned away before a step is made. The picture's size is not
// checked here and is the caller's duty. The old thumbnail is not dropped here either; Refresh
// finds the changed bytes.
bool PictureOverviewModel::SetPicture(int row, const QImage& picture)
{
    if (row < 0 || std::size_t(row) >= m_rows.Count() || SlotBytes(m_rows.rows[std::size_t(row)]).isEmpty())
        return false;
    const quint64 address = m_rows.rows[std::size_t(row)].address;
    return Write(tr("картинка (%1)").arg(m_rows.ItemText(std::size_t(row))),
                 [&](ThemeStream& theme) { EncodePictureSlot(theme, qint64(address), picture); });
}

// --- filter --------------------------------------------------------------------------------------

void OverviewFilterModel::SetFilter(const QString& text)
{
    // The same text again would run the filter over every row for nothing.
    if (text == m_filter)
        return;
    m_filter = text;
    invalidateFilter();
}

// Only top-level rows inside the model's count are matched; a source that is no OverviewModel
// shows no rows.
bool OverviewFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* model = qobject_cast<const OverviewModel*>(sourceModel());
    return !sourceParent.isValid() && model && sourceRow < model->rowCount()
        && model->Rows().Matches(std::size_t(sourceRow), m_filter);
}
