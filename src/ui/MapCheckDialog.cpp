#include "ui/MapCheckDialog.h"
#include "ui_MapCheckDialog.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QClipboard>
#include <QGuiApplication>
#include <QListView>
#include <QStyledItemDelegate>

#include <algorithm>
#include <limits>

namespace {

// The report's lines, each formatted only when the view shows it, so that the lines of a map of a
// million entries come into the view in one step.
class MapReportModel : public QAbstractListModel
{
public:
    MapReportModel(const MapCheckText& text, QObject* parent)
        : QAbstractListModel(parent)
        , m_text(text)
    { }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(std::min<qsizetype>(m_text.LineCount(), std::numeric_limits<int>::max()));
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return m_text.Line(index.row());
        case Qt::ForegroundRole:
            switch (m_text.Tone(index.row())) {
            case MapCheckTone::Problem:
                return QBrush(Qt::darkRed);
            case MapCheckTone::Note:
                return QBrush(Qt::darkBlue);
            case MapCheckTone::Plain:
                break;
            }
            return {};
        default:
            return {};
        }
    }

private:
    const MapCheckText& m_text;
};

// Wraps each line at the view's width: a row is as high as its text wrapped there. The style lays the
// text out for the size exactly as it does for painting, so no wrapped line is cut off.
class WrappingDelegate : public QStyledItemDelegate
{
public:
    explicit WrappingDelegate(QListView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    { }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem wrapped = option;
        wrapped.features |= QStyleOptionViewItem::WrapText;
        const int width = std::max(1, m_view->viewport()->width());
        wrapped.rect = QRect(0, 0, width, 1);
        const QSize size = QStyledItemDelegate::sizeHint(wrapped, index);
        return QSize(width, size.height());
    }

private:
    QListView* m_view;
};

} // namespace

TMapCheckDialog::TMapCheckDialog(MapCheckReport report, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TMapCheckDialog>())
    , m_report(std::move(report))
    , m_text(m_report)
{
    m_ui->setupUi(this);
    QListView* view = m_ui->LB_MapReport;
    view->setItemDelegate(new WrappingDelegate(view));
    view->setModel(new MapReportModel(m_text, this));

    m_ui->lbl_MapCheckSummary->setText(MapCheckSummary(m_report));

    connect(m_ui->btn_CopyReport, &QPushButton::clicked, this, &TMapCheckDialog::btn_CopyReportClick);
    connect(m_ui->btn_CloseReport, &QPushButton::clicked, this, &QDialog::accept);
}

TMapCheckDialog::~TMapCheckDialog() = default;

void TMapCheckDialog::btn_CopyReportClick()
{
    QGuiApplication::clipboard()->setText(m_text.Text());
}
