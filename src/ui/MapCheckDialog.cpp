#include "ui/MapCheckDialog.h"
#include "ui_MapCheckDialog.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QtAlgorithms>

#include <algorithm>
#include <limits>

namespace {

// The report's lines, each formatted only when the view shows it, so that the lines of a map of a
// million entries come into the view in one step.
class MapReportModel : public QAbstractListModel
{
public:
    MapReportModel(const MapCheckText& text, QSize rowSize, QObject* parent)
        : QAbstractListModel(parent)
        , m_text(text)
        , m_rowSize(rowSize)
    {
    }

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
        case Qt::SizeHintRole: // every row takes the first one's size: wide enough for the longest
            return m_rowSize;
        default:
            return {};
        }
    }

private:
    const MapCheckText& m_text;
    QSize m_rowSize;
};

} // namespace

// How wide the longest line of the report can be, reckoned from the lengths it is made of rather than
// by formatting every line: a line's frame, its text, and each finding's words.
static int LongestLineWidth(const MapCheckReport& report, const MapCheckText& text, const QFontMetrics& metrics)
{
    static constexpr qsizetype LineFrame = 90;  // "строка N: запись №N, адрес «» = 0x…, описание «»"
    static constexpr qsizetype PerFinding = 90; // "; ошибка: …" at its longest
    qsizetype longest = 0;
    for (qsizetype row = 0; row < std::min<qsizetype>(text.LineCount(), 100); ++row)
        longest = std::max(longest, text.Line(row).size());
    for (const MapFileCheck& file : report.files) {
        for (const MapCheckLine& line : file.lines) {
            const qsizetype findings = qPopulationCount(quint32(line.findings.toInt()));
            longest = std::max(longest, LineFrame + line.textLength + findings * PerFinding);
        }
    }
    return int(std::min<qsizetype>(longest * metrics.averageCharWidth() + 20, 1 << 22));
}

TMapCheckDialog::TMapCheckDialog(MapCheckReport report, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TMapCheckDialog>())
    , m_report(std::move(report))
    , m_text(m_report)
{
    m_ui->setupUi(this);
    QListView* view = m_ui->LB_MapReport;
    const QFontMetrics metrics(view->font());
    const QSize rowSize(LongestLineWidth(m_report, m_text, metrics), metrics.height() + 2);
    view->setModel(new MapReportModel(m_text, rowSize, this));

    qint64 problemLines = 0;
    int unreadable = 0;
    for (const MapFileCheck& file : m_report.files) {
        problemLines += file.problemLines;
        unreadable += file.error.isEmpty() ? 0 : 1;
    }
    if (!m_report.HasProblems())
        m_ui->lbl_MapCheckSummary->setText(tr("Ошибок в картах нет."));
    else
        m_ui->lbl_MapCheckSummary->setText(
            tr("Строк с ошибками: %1, нечитаемых файлов: %2.").arg(problemLines).arg(unreadable));

    connect(m_ui->btn_CopyReport, &QPushButton::clicked, this, &TMapCheckDialog::btn_CopyReportClick);
    connect(m_ui->btn_CloseReport, &QPushButton::clicked, this, &QDialog::accept);
}

TMapCheckDialog::~TMapCheckDialog() = default;

void TMapCheckDialog::btn_CopyReportClick()
{
    QGuiApplication::clipboard()->setText(m_text.Text());
}
