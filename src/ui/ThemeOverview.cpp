/*
 * Shows the open theme's colours, font weights and pictures on three tabs, each a model behind its
 * own filter proxy, under one shared filter line. Edits go through a single writer that calls the
 * main form's EditTheme inside Guard, so they belong to the form's history. The form's
 * ThemeChanged signal makes the cells be asked again, while ThemeLoaded marks the rows stale so
 * that the maps are read anew. A hidden window only notes these and catches up in showEvent. View
 * indexes belong to the proxies and must be mapped to source rows before a model is asked.
 */
#include "ui/ThemeOverview.h"

#include "base/FileIo.h"
#include "base/PathText.h"
#include "base/PlatformError.h"
#include "editors/ColorEntry.h"
#include "editors/GimpPalette.h"
#include "theme/ScreenColor.h"
#include "theme/TextFields.h"
#include "ui/DialogFilter.h"
#include "ui/Guard.h"
#include "ui/MainUnit.h"
#include "ui/OverviewModels.h"
#include "ui/ShowInfo.h"

#include <QAction>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Palette files are a few kilobytes; anything far larger is no palette.
constexpr qint64 MaxPaletteBytes = 16 * 1024 * 1024;

// Each use makes its own object, and a temporary writes its changes out when it is destroyed at
// the end of the statement.
QSettings Settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("koravel"), QStringLiteral("koravel"));
}

const QString GeometryKey = QStringLiteral("ThemeOverview/geometry");

// The colour table's cells: swatches drawn as filled boxes, and texts typed in place checked before
// they leave the cell. A refused text keeps the cell open with the reason beside it.
class OverviewCellDelegate : public QStyledItemDelegate
{
public:
    using RefusalFor = std::function<QString(const QModelIndex& index, const QString& typed)>;
    using Refuse = std::function<void(const QString& reason)>;

    // The delegate knows neither model nor proxy: the check and the report of a refusal come in as
    // functions, called with the view's own indexes.
    OverviewCellDelegate(int swatchColumn, RefusalFor refusalFor, Refuse refuse, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_swatchColumn(swatchColumn)
        , m_refusalFor(std::move(refusalFor))
        , m_refuse(std::move(refuse))
    { }

    // The base class paints background and selection first and the box goes on top. A cell without
    // a valid colour stays as the base left it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != m_swatchColumn)
            return;
        const QVariant color = index.data(ColorOverviewModel::ColorRole);
        if (!color.isValid())
            return;
        const QRect box = option.rect.adjusted(4, 3, -4, -3);
        // The same painter goes on to other cells, so pen and brush must be put back.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->setBrush(color.value<QColor>());
        // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
        // height, hence the extra -1: in a cell of 50 by 24 the box is 42 by 18, drawn as 41 by
        // 17.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("ED_OverviewCell"));
        // The event filter gets only the widget, so the editor carries its cell along. The index
        // is persistent so that it follows the cell if rows move while the editor is open.
        editor->setProperty("cell", QVariant::fromValue(QPersistentModelIndex(index)));
        return editor;
    }

    // Sees the keys that commit a cell before the base delegate does, because the base would close
    // the editor. Leaving the cell in another way, such as by losing focus, goes to the base
    // class; the model's setData then makes the same check and emits Refused.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(watched);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // If the row has gone meanwhile the index is invalid, its column is -1 and nothing
                // is refused; the key then goes to the base class.
                const QModelIndex index = editor->property("cell").value<QPersistentModelIndex>();
                const QString refusal = m_refusalFor(index, editor->text());
                if (!refusal.isEmpty()) {
                    m_refuse(refusal);
                    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())), refusal, editor);
                    editor->selectAll();
                    return true; // the cell stays open with what was typed
                }
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    int m_swatchColumn;
    RefusalFor m_refusalFor;
    Refuse m_refuse;
};

QTableView* MakeTable(const char* name, QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    // Selecting whole rows matters to ChosenColorRows, since selectedRows() reports only rows
    // selected in all their columns.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    view->setWordWrap(false);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    // Rows of one height, set once: the view then never asks every row for its size.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

// A column wide enough for its header and for sample, the widest text it shows.
void SizeColumn(QTableView* view, int column, const QString& sample)
{
    const QFontMetrics metrics = view->fontMetrics();
    const QString header = view->model()->headerData(column, Qt::Horizontal).toString();
    // The wider of the two texts decides, with 24 pixels left as room around it: a header of 80
    // and a sample of 60 give 104.
    view->setColumnWidth(column, qMax(metrics.horizontalAdvance(header), metrics.horizontalAdvance(sample)) + 24);
}

} // namespace

// The form is parent and owner, so this window is destroyed with it, yet the window flag makes it
// a window of its own. The views are made after the proxies and the connections after the views,
// since each step uses what the one before it made.
TThemeOverview::TThemeOverview(TMainForm* form)
    : QWidget(form, Qt::Window)
    , m_form(form)
{
    setObjectName(QStringLiteral("TThemeOverview"));

    const OverviewModel::Writer writer = [this](const QString& text, const std::function<void(ThemeStream&)>& write) {
        bool written = false;
        Guard(this, [&] {
            // If EditTheme throws, the assignment after it is skipped, and once Guard has dealt
            // with the exception the model gets false.
            m_form->EditTheme(text, write);
            written = true;
        });
        return written;
    };
    m_colors = new ColorOverviewModel(writer, this);
    m_fontWeights = new FontWeightOverviewModel(writer, this);
    m_pictures = new PictureOverviewModel(writer, this);
    // The order fixes the places in m_filters: 0 for colours, 1 for font weights, 2 for pictures.
    // The pages and handlers below use these numbers, so a change of order here must be made there
    // too.
    for (OverviewModel* model : std::initializer_list<OverviewModel*> {m_colors, m_fontWeights, m_pictures}) {
        auto* filter = new OverviewFilterModel(this);
        filter->setSourceModel(model);
        m_filters.push_back(filter);
        connect(model, &OverviewModel::Refused, this, [this](const QString& reason) { ShowMessage(reason, true); });
        // A successful edit clears the message, so an earlier refusal does not stay on screen.
        connect(model, &OverviewModel::Written, this, [this] { ShowMessage(QString()); });
    }

    // The filter above the tabs applies to all three.
    auto* filterLabel = new QLabel(tr("&Найти:"), this);
    filterLabel->setObjectName(QStringLiteral("lbl_OverviewFilter"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("ED_OverviewFilter"));
    m_filter->setPlaceholderText(tr("номер или часть описания"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setToolTip(tr("Оставить строки, в номере или описании которых есть этот текст (регистр букв не важен)"));
    filterLabel->setBuddy(m_filter);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PCtrl_Overview"));

    // Colours
    auto* colorPage = new QWidget(m_tabs);
    colorPage->setObjectName(QStringLiteral("TSheet_OverviewColors"));
    // The view works on the proxy, so each index it hands out is one of the filtered table.
    m_colorView = MakeTable("TV_Colors", m_filters[0], colorPage);
    m_colorView->setItemDelegate(new OverviewCellDelegate(
        ColorOverviewModel::Swatch,
        [this](const QModelIndex& index, const QString& typed) {
            // The delegate passes a proxy index, which is mapped first because the model expects
            // one of its own.
            return m_colors->RefusalFor(m_filters[0]->mapToSource(index), typed);
        },
        [this](const QString& reason) { ShowMessage(reason, true); }, m_colorView));
    // Four eights make a sample that leaves room for numbers of four digits.
    SizeColumn(m_colorView, ColorOverviewModel::Number, tr("Цвет №%1").arg(8888));
    m_colorView->setColumnWidth(ColorOverviewModel::Description,
                                fontMetrics().horizontalAdvance(QLatin1Char('x')) * 34);
    SizeColumn(m_colorView, ColorOverviewModel::Swatch, QStringLiteral("MMMMM"));
    SizeColumn(m_colorView, ColorOverviewModel::Hex, QStringLiteral("MMMMMM"));
    SizeColumn(m_colorView, ColorOverviewModel::Transparency, QStringLiteral("100"));

    m_setColor = new QPushButton(tr("&Цвет выбранным..."), colorPage);
    m_setColor->setObjectName(QStringLiteral("Btn_OverviewSetColor"));
    m_setColor->setToolTip(tr("Выбрать один цвет в диалоге и записать его во все выбранные строки одним шагом"));
    auto* transparencyLabel = new QLabel(tr("П&розрачность:"), colorPage);
    transparencyLabel->setObjectName(QStringLiteral("lbl_OverviewTransparency"));
    m_transparency = new QSpinBox(colorPage);
    m_transparency->setObjectName(QStringLiteral("SB_OverviewTransparency"));
    // The same range that the tooltip of a transparency cell gives for typed input.
    m_transparency->setRange(0, 100);
    transparencyLabel->setBuddy(m_transparency);
    m_setTransparency = new QPushButton(tr("&Задать выбранным"), colorPage);
    m_setTransparency->setObjectName(QStringLiteral("Btn_OverviewSetTransparency"));
    m_setTransparency->setToolTip(tr("Записать эту прозрачность во все выбранные строки одним шагом"));
    auto* exportPalette = new QPushButton(tr("&Экспорт палитры..."), colorPage);
    exportPalette->setObjectName(QStringLiteral("Btn_ExportPalette"));
    exportPalette->setToolTip(tr("Сохранить цвета темы в файл палитры GIMP (.gpl) с их описаниями"));
    auto* importPalette = new QPushButton(tr("&Импорт палитры..."), colorPage);
    importPalette->setObjectName(QStringLiteral("Btn_ImportPalette"));
    importPalette->setToolTip(tr("Взять цвета из палитры GIMP (.gpl) для цветов с теми же номерами или описаниями, "
                                 "показав изменения перед записью"));
    auto* colorButtons = new QHBoxLayout;
    colorButtons->addWidget(m_setColor);
    colorButtons->addSpacing(12);
    colorButtons->addWidget(transparencyLabel);
    colorButtons->addWidget(m_transparency);
    colorButtons->addWidget(m_setTransparency);
    colorButtons->addStretch(1);
    colorButtons->addWidget(exportPalette);
    colorButtons->addWidget(importPalette);
    auto* colorLayout = new QVBoxLayout(colorPage);
    colorLayout->addWidget(m_colorView, 1);
    colorLayout->addLayout(colorButtons);
    m_tabs->addTab(colorPage, tr("Ц&вета"));

    // Font weights
    auto* fontPage = new QWidget(m_tabs);
    fontPage->setObjectName(QStringLiteral("TSheet_OverviewFontWeights"));
    m_fontWeightView = MakeTable("TV_FontWeights", m_filters[1], fontPage);
    m_fontWeightView->setEditTriggers(QAbstractItemView::NoEditTriggers); // the check box is the edit
    SizeColumn(m_fontWeightView, FontWeightOverviewModel::Number, tr("Жирность №%1").arg(8888));
    m_fontWeightView->setColumnWidth(FontWeightOverviewModel::Description,
                                     fontMetrics().horizontalAdvance(QLatin1Char('x')) * 34);
    SizeColumn(m_fontWeightView, FontWeightOverviewModel::Bold, QStringLiteral("MM"));
    auto* fontLayout = new QVBoxLayout(fontPage);
    fontLayout->addWidget(m_fontWeightView);
    m_tabs->addTab(fontPage, tr("&Жирность шрифтов"));

    // Pictures
    auto* picturePage = new QWidget(m_tabs);
    picturePage->setObjectName(QStringLiteral("TSheet_OverviewPictures"));
    m_pictureView = new QListView(picturePage);
    m_pictureView->setObjectName(QStringLiteral("LV_Pictures"));
    m_pictureView->setModel(m_filters[2]);
    m_pictureView->setViewMode(QListView::IconMode);
    m_pictureView->setIconSize(PictureOverviewModel::ThumbnailSize);
    // Leaves room under each thumbnail for three lines of text: with a font height of 20 pixels a
    // grid cell is 180 by 232.
    m_pictureView->setGridSize(PictureOverviewModel::ThumbnailSize + QSize(60, fontMetrics().height() * 3 + 12));
    m_pictureView->setResizeMode(QListView::Adjust);
    m_pictureView->setMovement(QListView::Static);
    m_pictureView->setWordWrap(true);
    m_pictureView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pictureView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to come after setMovement, because static movement turns off drops on the viewport.
    m_pictureView->viewport()->setAcceptDrops(true);
    // Drag and drop events reach the viewport, not the list view itself, so the filter sits there.
    m_pictureView->viewport()->installEventFilter(this);
    auto* pictureLayout = new QVBoxLayout(picturePage);
    pictureLayout->addWidget(m_pictureView);
    m_tabs->addTab(picturePage, tr("&Картинки"));

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lbl_OverviewMessage"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_message);

    // Undo and redo of the main window, from here too.
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undo->setObjectName(QStringLiteral("SC_OverviewUndo"));
    connect(undo, &QShortcut::activated, this, [this] {
        // The form's own menu action is triggered, so undo from here takes the same path as from
        // the menu. It is looked up at each press, and nothing happens if there is none.
        if (auto* item = m_form->findChild<QAction*>(QStringLiteral("MM_Child_Undo")))
            item->trigger();
    });
    auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    redo->setObjectName(QStringLiteral("SC_OverviewRedo"));
    connect(redo, &QShortcut::activated, this, [this] {
        if (auto* item = m_form->findChild<QAction*>(QStringLiteral("MM_Child_Redo")))
            item->trigger();
    });

    // Handlers that may throw run inside Guard, since an exception must not travel through Qt's
    // event loop.
    connect(m_filter, &QLineEdit::textChanged, this, [this] { Guard(this, [this] { ED_OverviewFilterChange(); }); });
    connect(m_colorView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Guard(this, [&] { TV_ColorsDoubleClick(index); }); });
    // The selection model exists only since MakeTable set the view's model; setting another model
    // later would replace it and leave this connection behind.
    connect(m_colorView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateColorButtons(); });
    connect(m_setColor, &QPushButton::clicked, this, [this] { Guard(this, [this] { Btn_OverviewSetColorClick(); }); });
    connect(m_setTransparency, &QPushButton::clicked, this,
            [this] { Guard(this, [this] { Btn_OverviewSetTransparencyClick(); }); });
    connect(exportPalette, &QPushButton::clicked, this, [this] { Guard(this, [this] { Btn_ExportPaletteClick(); }); });
    connect(importPalette, &QPushButton::clicked, this, [this] { Guard(this, [this] { Btn_ImportPaletteClick(); }); });
    connect(m_pictureView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Guard(this, [&] { LV_PicturesDoubleClick(index); }); });

    // A hidden window skips the work, because showEvent refreshes it anyway.
    connect(m_form, &TMainForm::ThemeChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
    connect(m_form, &TMainForm::ThemeLoaded, this, [this] {
        // Marked before the visibility test, so a theme loaded while the window is hidden is not
        // missed. Rebuild takes the mark away.
        m_stale = true;
        if (isVisible())
            Rebuild();
    });
    // A change of the form's title is taken as the sign that the theme's file name may be new.
    connect(m_form, &QWidget::windowTitleChanged, this, [this] { ShowTitle(); });

    // The size for a first use; a kept geometry replaces it.
    resize(1000, 560);
    const QByteArray geometry = Settings().value(GeometryKey).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    ShowTitle();
    UpdateColorButtons();
}

TThemeOverview::~TThemeOverview() = default;

// Makes up for what was passed over while hidden: a newly loaded theme needs new rows, anything
// else only new cell values.
void TThemeOverview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale)
        Rebuild();
    else
        Refresh();
}

// Closing the window hides it as well, so its place is kept then too.
void TThemeOverview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) // a minimised window keeps the place it had
        Settings().setValue(GeometryKey, saveGeometry());
}

void TThemeOverview::ShowTitle()
{
    setWindowTitle(tr("Обзор темы — %1").arg(m_form->ThemeFileName()));
}

// The colour is set in both cases, because the label keeps its palette and a plain message after a
// refusal would otherwise stay red. An empty text hides the label and gives its height back to the
// tabs.
void TThemeOverview::ShowMessage(const QString& text, bool refusal)
{
    m_message->setText(text);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText,
                     refusal ? QColor(Qt::red).darker(130) : QPalette().color(QPalette::WindowText));
    m_message->setPalette(palette);
    m_message->setVisible(!text.isEmpty());
}

// Reads the three maps again and hands the models their rows together with the form's current
// theme. The stale mark goes first, so a map that cannot be read is not tried again at each
// showing, only after the next load.
void TThemeOverview::Rebuild()
{
    m_stale = false;
    ShowTitle();
    const ThemeStream* theme = m_form->Theme();
    QStringList errors;
    const auto rowsOf = [&](MapKind kind) {
        const QString map = m_form->EntryListMap(kind);
        // Without a theme or a map of this kind the table is emptied rather than left with rows of
        // the theme before.
        if (!theme || map.isEmpty())
            return OverviewRows {kind, {}, {}};
        try {
            return ReadOverviewRows(map, kind, theme->Size());
        } catch (const PlatformError& error) {
            errors << error.Text(); // that table stays empty; the others are shown
            return OverviewRows {kind, {}, {}};
        }
    };
    // Each model gets the new pointer even when it has no rows, so none of them keeps one to a
    // theme that has been replaced.
    m_colors->Reset(rowsOf(MapKind::Colors), theme);
    m_fontWeights->Reset(rowsOf(MapKind::FontBold), theme);
    m_pictures->Reset(rowsOf(MapKind::Pictures), theme);
    // The errors of all three maps are shown together, a line each; with none, the call clears
    // what was shown before.
    ShowMessage(errors.join(u'\n'), !errors.isEmpty());
    // A model reset clears the selection without a selectionChanged signal, so the buttons have to
    // be updated by hand.
    UpdateColorButtons();
}

// Only cell values are asked for again; the map files are not read and the rows stay as Rebuild
// left them.
void TThemeOverview::Refresh()
{
    m_colors->Refresh();
    m_fontWeights->Refresh();
    m_pictures->Refresh();
}

void TThemeOverview::ED_OverviewFilterChange()
{
    for (OverviewFilterModel* filter : m_filters)
        filter->SetFilter(m_filter->text());
    // Filtering can take selected rows out of the view, so the buttons are set again.
    UpdateColorButtons();
}

// Turns the selection into the source rows that the model's setters take: under a filter the first
// row shown may be row 17 of the model. Rows the filter hides are not among them. The order is
// that of the selection, which the setters sort themselves.
std::vector<int> TThemeOverview::ChosenColorRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_colorView->selectionModel()->selectedRows())
        rows.push_back(m_filters[0]->mapToSource(index).row());
    return rows;
}

void TThemeOverview::UpdateColorButtons()
{
    // Rows the theme cannot hold are not selectable, so a selection is enough to enable the
    // buttons.
    const bool chosen = m_colorView->selectionModel()->hasSelection();
    m_setColor->setEnabled(chosen);
    m_setTransparency->setEnabled(chosen);
}

// Made at the first call and then shared by the double click and the button. Callers set the
// current colour before each exec, or the dialog would open at the one from its last use.
QColorDialog* TThemeOverview::ColorDialog()
{
    if (!m_colorDialog) {
        m_colorDialog = new QColorDialog(this);
        m_colorDialog->setObjectName(QStringLiteral("ClrDlg_Overview"));
        m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    return m_colorDialog;
}

void TThemeOverview::TV_ColorsDoubleClick(const QModelIndex& index)
{
    const QModelIndex source = m_filters[0]->mapToSource(index);
    // A double click on an RRGGBB or transparency cell is left to the view's edit triggers, which
    // open the cell's editor.
    if (source.column() != ColorOverviewModel::Swatch)
        return;
    const QVariant color = source.data(ColorOverviewModel::ColorRole);
    if (!color.isValid())
        return; // an entry the theme cannot hold
    ColorDialog()->setCurrentColor(color.value<QColor>());
    if (ColorDialog()->exec() != QDialog::Accepted)
        return;
    // The chosen colour goes back the way the swatch's colour came: from QColor to a screen
    // colour, then to the text that the model writes.
    m_colors->SetColor({source.row()}, ColorTextFromScreenColor(FromQColor(ColorDialog()->selectedColor())));
}

void TThemeOverview::Btn_OverviewSetColorClick()
{
    // The rows are taken before the dialog opens, so the colour goes to those chosen when the
    // button was pressed.
    const std::vector<int> rows = ChosenColorRows();
    if (rows.empty())
        return;
    // The dialog starts at the colour of the row the user is on.
    QModelIndex current = m_filters[0]->mapToSource(m_colorView->currentIndex());
    // The current row can lie outside the selection, for instance after Ctrl and a click have
    // deselected it; the first chosen row then gives the starting colour.
    if (!current.isValid() || std::find(rows.begin(), rows.end(), current.row()) == rows.end())
        current = m_colors->index(rows.front(), 0);
    // Only the swatch column answers this role, so the colour is asked from there whatever column
    // is current.
    const QVariant color =
        m_colors->index(current.row(), ColorOverviewModel::Swatch).data(ColorOverviewModel::ColorRole);
    if (color.isValid())
        ColorDialog()->setCurrentColor(color.value<QColor>());
    if (ColorDialog()->exec() != QDialog::Accepted)
        return;
    m_colors->SetColor(rows, ColorTextFromScreenColor(FromQColor(ColorDialog()->selectedColor())));
}

void TThemeOverview::Btn_OverviewSetTransparencyClick()
{
    const std::vector<int> rows = ChosenColorRows();
    if (rows.empty())
        return;
    if (!m_colors->SetTransparency(rows, m_transparency->value()))
        ShowMessage(tr("Байт прозрачности выбранных цветов лежит за концом темы: ничего не записано."), true);
}

void TThemeOverview::LV_PicturesDoubleClick(const QModelIndex& index)
{
    const QModelIndex source = m_filters[2]->mapToSource(index);
    // Covers an invalid index as well, for which the model returns no flags.
    if (!(m_pictures->flags(source) & Qt::ItemIsEnabled))
        return;
    // The form is told the entry's MapIndex and not a row, since rows are a matter of this
    // window's tables.
    m_form->ShowPictureEntry(source.data(Qt::UserRole).value<MapIndex>());
}

// Handles drags over the picture list in full: the three event types return true, so the list
// view's own drag code does not see them. Other events pass through to the view.
bool TThemeOverview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pictureView->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // The enter and move events derive from QDropEvent, so one cast serves all three.
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        const QModelIndex index = m_filters[2]->mapToSource(m_pictureView->indexAt(drop->position().toPoint()));
        const bool onEntry = index.isValid() && (m_pictures->flags(index) & Qt::ItemIsEnabled);
        // Entering is accepted anywhere with a local file, because a refused enter would bring no
        // further moves. After that each move and the drop must lie on an entry the theme can
        // hold. Only the first of several files counts.
        if (urls.isEmpty() || !urls.constFirst().isLocalFile() || (event->type() != QEvent::DragEnter && !onEntry)) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            const QString path = urls.constFirst().toLocalFile();
            // The queued call gets a plain source row, as a QModelIndex should not be kept beyond
            // the event.
            const int row = index.row();
            // After the drop has ended: the fitted import may ask in a dialog of its own.
            QMetaObject::invokeMethod(
                this, [this, row, path] { Guard(this, [&] { DropPicture(row, path); }); }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TThemeOverview::DropPicture(int row, const QString& path)
{
    // Looked at again because this runs from the event queue, after the drop itself has ended.
    if (!m_form->Theme())
        return;
    // No value means there is nothing to write, and the entry stays as it is. SetPicture checks
    // the row against the current rows once more.
    const std::optional<QImage> picture = m_form->FittedPicture(path, this);
    if (picture)
        m_pictures->SetPicture(row, *picture);
}

QFileDialog* TThemeOverview::PaletteDialog(bool save)
{
    // A reference to the member pointer, so that the dialog made below is kept in the right one of
    // the two and found there next time.
    QFileDialog*& dialog = save ? m_paletteSaveDialog : m_paletteOpenDialog;
    if (!dialog) {
        dialog = new QFileDialog(this);
        dialog->setObjectName(save ? QStringLiteral("SD_Palette") : QStringLiteral("OD_Palette"));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        // Labels and patterns alternate, parted by a bar, and ToNameFilters turns them into the
        // form Qt takes.
        const QString palettes = tr("Палитра GIMP (*.gpl)") + QStringLiteral("|*.gpl");
        if (save) {
            dialog->setWindowTitle(tr("Экспорт палитры"));
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setDefaultSuffix(QStringLiteral("gpl"));
            dialog->setNameFilters(ToNameFilters(palettes));
        } else {
            dialog->setWindowTitle(tr("Импорт палитры"));
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::ExistingFile);
            dialog->setNameFilters(ToNameFilters(palettes + u'|' + tr("Все файлы (*)") + QStringLiteral("|*")));
        }
    }
    return dialog;
}

// Writes a file and leaves the theme as it is, so it makes no step in the history. The palette is
// built from all the colour rows, whatever the filter shows at the moment.
void TThemeOverview::Btn_ExportPaletteClick()
{
    const ThemeStream* theme = m_form->Theme();
    if (!theme)
        return;
    // Only the last suffix is cut: night.v2.abc gives night.v2.
    const QString baseName = QFileInfo(m_form->ThemeFileName()).completeBaseName();
    QFileDialog* dialog = PaletteDialog(true);
    dialog->selectFile(baseName + QStringLiteral(".gpl"));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    ThemeStream copy(theme->Bytes()); // the field reader moves a position
    QString name = ReadShownField(copy, TextField::ThemeName).trimmed();
    // A name of nothing but spaces is trimmed to nothing and gives way to the file's base name.
    if (name.isEmpty())
        name = baseName;
    const GimpPalette palette = ThemePalette(name, m_colors->Rows(), *theme);
    // If the write throws, the Guard around the click takes the exception and the message of
    // success below is not reached.
    WriteFileAtomically(path, GimpPaletteText(palette));
    ShowMessage(tr("Палитра записана в %1: цветов %2.").arg(QDir::toNativeSeparators(path)).arg(palette.colors.size()));
}

// Goes from choosing a file through reading, parsing and matching to a preview, and each stage can
// end it with the theme untouched. Only the last statement writes.
void TThemeOverview::Btn_ImportPaletteClick()
{
    const ThemeStream* theme = m_form->Theme();
    if (!theme)
        return;
    QFileDialog* dialog = PaletteDialog(false);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    const QString fileName = FileNamePart(path);
    const PaletteReading reading = ParseGimpPalette(ReadWholeFile(path, MaxPaletteBytes));
    // Content that is no palette comes back as a text with the reason, which is shown together
    // with the file's name.
    if (!reading.refusal.isEmpty()) {
        ShowInfo(this, tr("Файл %1 не прочитан как палитра.\r\n%2").arg(fileName, reading.refusal));
        return;
    }
    const PaletteMatch match = MatchPalette(reading.palette, m_colors->Rows(), *theme);
    // A valid palette may still change nothing, and the counts tell the user whether its colours
    // are already there or have no counterpart in the map.
    if (match.changes.empty()) {
        ShowInfo(this,
                 tr("Палитра %1 не меняет ни одного цвета темы: совпадают %2, не найдены в карте %3.")
                     .arg(fileName)
                     .arg(match.unchanged)
                     .arg(match.unmatched.size()));
        return;
    }

    // What would change, before anything is written.
    QDialog preview(this);
    // The dialog lives on the stack and is the parent of its label, text box and buttons, so they
    // go with it at the end of the method.
    preview.setObjectName(QStringLiteral("TPaletteImportDialog"));
    preview.setWindowTitle(tr("Импорт палитры"));
    auto* summary = new QLabel(tr("Палитра %1 изменит цветов: %2 (уже такие: %3, не найдены в карте: %4).")
                                   .arg(fileName)
                                   .arg(match.changes.size())
                                   .arg(match.unchanged)
                                   .arg(match.unmatched.size()),
                               &preview);
    summary->setObjectName(QStringLiteral("lbl_PaletteSummary"));
    summary->setWordWrap(true);
    QStringList lines;
    // The row numbers in the changes were matched against these same rows, so they can index them
    // directly.
    const OverviewRows& rows = m_colors->Rows();
    for (const PaletteChange& change : match.changes) {
        lines << tr("%1 (%2): %3 → %4")
                     .arg(rows.ItemText(change.row), rows.rows[change.row].description, change.from, change.to);
    }
    // An empty line sets the unmatched names apart from the list of changes.
    if (!match.unmatched.isEmpty())
        lines << QString() << tr("Не найдены в карте:") << match.unmatched;
    auto* changes = new QPlainTextEdit(lines.join(u'\n'), &preview);
    changes->setObjectName(QStringLiteral("Memo_PaletteChanges"));
    changes->setReadOnly(true);
    changes->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &preview);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Записать в тему"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, &preview, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &preview, &QDialog::reject);
    auto* layout = new QVBoxLayout(&preview);
    layout->addWidget(summary);
    layout->addWidget(changes, 1);
    layout->addWidget(buttons);
    preview.resize(560, 420);
    if (preview.exec() != QDialog::Accepted)
        return;
    // The whole palette goes in as one step, so a single undo takes all of it back.
    m_colors->SetColors(match.changes, tr("палитра (%1)").arg(fileName));
}
