/*
 * Turns a picture and a few choices (crop frame, margins or stretching, margin colour, dithering)
 * into a screen-sized image with a live preview. The view keeps the frame in picture pixels,
 * converts mouse, wheel and key input to them, and hands the resulting frame to ChangeFrame, which
 * signals real changes. The dialog answers that signal and its own controls with UpdatePreview,
 * which gathers the settings, renders through FitPicture and keeps the image for Result(). Setting
 * a picture resets the frame, so a saved frame has to be set after it.
 */
#include "ui/FitPictureDialog.h"

#include "theme/ThemeLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

static constexpr double WheelStep = 1.1; // one notch of the wheel or one + or - resizes by this

TFramedPictureView::TFramedPictureView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FramedPictureView"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(360, 360);
    setCursor(Qt::SizeAllCursor);
    setToolTip(tr("Рамку можно двигать мышью и стрелками, а менять её размер колесом мыши и клавишами + и -"));
}

QSize TFramedPictureView::sizeHint() const
{
    return QSize(420, 420);
}

// Drops the scaled copy, which paintEvent makes anew. FrameChanged is not emitted, here or in
// SetFrame, so the caller refreshes whatever depends on the frame.
void TFramedPictureView::SetPicture(const QImage& picture)
{
    m_picture = picture;
    m_shown = QPixmap();
    m_frame = DefaultFrame(picture.size());
    update();
}

void TFramedPictureView::SetFrame(const QRectF& frame)
{
    m_frame = ConstrainedFrame(frame, m_picture.size());
    update();
}

// A hidden frame is kept and reappears where it was; meanwhile presses, wheel and keys go to the
// base class.
void TFramedPictureView::SetFrameShown(bool shown)
{
    m_frameShown = shown;
    setCursor(shown ? Qt::SizeAllCursor : Qt::ArrowCursor);
    update();
}

QRectF TFramedPictureView::PictureArea() const
{
    if (m_picture.isNull())
        return QRectF();
    // The largest size of the picture's proportions, then centred: a 600x800 picture in a 420x420
    // widget is drawn 315x420, with 52.5 pixels free on the left and right.
    const QSizeF size = QSizeF(m_picture.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

double TFramedPictureView::PicturePixelsPerWidgetPixel() const
{
    const QRectF area = PictureArea();
    // For that 600x800 picture this is 600 / 315, about 1.9. Without a picture it is 1, so the
    // value stays usable as a divisor.
    return area.width() > 0 ? m_picture.width() / area.width() : 1.0;
}

void TFramedPictureView::ChangeFrame(const QRectF& frame)
{
    const QRectF constrained = ConstrainedFrame(frame, m_picture.size());
    // A frame pushed further against the picture's edge comes back from the constraint unchanged,
    // and then neither a repaint nor a new preview follows.
    if (constrained == m_frame)
        return;
    m_frame = constrained;
    update();
    emit FrameChanged();
}

void TFramedPictureView::resizeEvent(QResizeEvent* event)
{
    m_shown = QPixmap(); // drawn again at the new size
    QWidget::resizeEvent(event);
}

void TFramedPictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRectF area = PictureArea();
    if (area.isEmpty())
        return;
    if (m_shown.isNull() || m_shown.size() != area.size().toSize()) {
        // The area already has the picture's proportions; ignoring them here gives exactly the
        // rounded size checked above, so the slow smooth scaling is not repeated at every paint.
        m_shown =
            QPixmap::fromImage(m_picture.scaled(area.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter.drawPixmap(area.topLeft(), m_shown);
    if (!m_frameShown || m_frame.isEmpty())
        return;
    // Widget pixels per picture pixel, the inverse of what the mouse code uses: at 600 / 315 a
    // frame 300 wide is drawn 157.5 wide.
    const double scale = 1 / PicturePixelsPerWidgetPixel();
    const QRectF frame(area.left() + m_frame.left() * scale, area.top() + m_frame.top() * scale,
                       m_frame.width() * scale, m_frame.height() * scale);
    // A painter path fills by the odd-even rule by default, so the frame, lying inside the area,
    // is counted twice and stays clear.
    QPainterPath outside;
    outside.addRect(area);
    outside.addRect(frame);
    painter.fillPath(outside, QColor(0, 0, 0, 140)); // what the frame cuts off is dimmed
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    // Half a pixel inwards puts the one-pixel pen line inside the frame's edge instead of across
    // it.
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
}

void TFramedPictureView::mousePressEvent(QMouseEvent* event)
{
    if (!m_frameShown || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_dragStart = event->position();
    m_frameAtStart = m_frame;
    // A press outside the frame brings the frame's centre there first.
    const QRectF area = PictureArea();
    const QPointF at = (event->position() - area.topLeft()) * PicturePixelsPerWidgetPixel();
    if (!m_frame.contains(at)) {
        QRectF moved = m_frame;
        moved.moveCenter(at);
        ChangeFrame(moved);
        // The constraint may have kept the frame from centring on the pointer, so the drag goes on
        // from where the frame really is.
        m_frameAtStart = m_frame;
    }
}

void TFramedPictureView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    // Measured from the press, not from the last move, so a frame stopped at an edge lines up with
    // the pointer again when it comes back. Ten widget pixels at a ratio of 1.9 make 19 picture
    // pixels.
    const QPointF offset = (event->position() - m_dragStart) * PicturePixelsPerWidgetPixel();
    ChangeFrame(m_frameAtStart.translated(offset));
}

void TFramedPictureView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void TFramedPictureView::wheelEvent(QWheelEvent* event)
{
    // A standard notch is 120 units: a delta of 240 gives 2, while 60 gives 0 and goes to the base
    // class. One notch away scales a width of 330 to 300.
    const int notches = event->angleDelta().y() / 120;
    if (!m_frameShown || notches == 0)
        return QWidget::wheelEvent(event);
    // Turning the wheel away from the user zooms in: the frame takes less of the picture.
    ChangeFrame(ScaledFrame(m_frame, std::pow(WheelStep, -notches), m_picture.size()));
}

void TFramedPictureView::keyPressEvent(QKeyEvent* event)
{
    if (!m_frameShown)
        return QWidget::keyPressEvent(event);
    // One widget pixel's worth of picture, but at least one picture pixel, so that a step shows on
    // a reduced picture: 1.9 at 600 / 315, or 19 with Shift.
    const double step =
        std::max(1.0, PicturePixelsPerWidgetPixel()) * (event->modifiers() & Qt::ShiftModifier ? 10 : 1);
    switch (event->key()) {
    case Qt::Key_Left:
        ChangeFrame(m_frame.translated(-step, 0));
        break;
    case Qt::Key_Right:
        ChangeFrame(m_frame.translated(step, 0));
        break;
    case Qt::Key_Up:
        ChangeFrame(m_frame.translated(0, -step));
        break;
    case Qt::Key_Down:
        ChangeFrame(m_frame.translated(0, step));
        break;
    // The + key enlarges the frame to take in more of the picture, the opposite of turning the
    // wheel away. Key_Equal is the same key without Shift on many keyboards.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ChangeFrame(ScaledFrame(m_frame, WheelStep, m_picture.size()));
        break;
    case Qt::Key_Minus:
        ChangeFrame(ScaledFrame(m_frame, 1 / WheelStep, m_picture.size()));
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
}

TFitPictureDialog::TFitPictureDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFitPictureDialog"));
    setWindowTitle(tr("Подгонка картинки"));

    m_view = new TFramedPictureView(this);
    m_fill = new QRadioButton(tr("Заполнить экран (обрезать лишнее)"), this);
    m_fill->setObjectName(QStringLiteral("RB_FitFill"));
    m_fill->setToolTip(tr("Рамка 3:4 вырезает часть картинки, и она занимает весь экран"));
    m_fit = new QRadioButton(tr("Вписать целиком (поля цветом)"), this);
    m_fit->setObjectName(QStringLiteral("RB_FitWhole"));
    m_fit->setToolTip(tr("Вся картинка без искажений, свободные края закрашены цветом полей"));
    m_stretch = new QRadioButton(tr("Растянуть"), this);
    m_stretch->setObjectName(QStringLiteral("RB_FitStretch"));
    m_stretch->setToolTip(tr("Вся картинка, растянутая или сжатая до 240x320"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_fill);
    modes->addButton(m_fit);
    modes->addButton(m_stretch);
    m_fill->setChecked(true);

    m_backgroundButton = new QPushButton(tr("Цвет полей..."), this);
    m_backgroundButton->setObjectName(QStringLiteral("Btn_FitBackground"));
    m_backgroundButton->setToolTip(tr("Цвет полей и прозрачных мест картинки"));
    m_dither = new QCheckBox(tr("Сгладить переходы цвета"), this);
    m_dither->setObjectName(QStringLiteral("CBox_FitDither"));
    m_dither->setToolTip(
        tr("Рассеивать ошибку округления до 65 536 цветов экрана, чтобы плавные переходы не ложились полосами"));

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Img_FitPreview"));
    m_preview->setFixedSize(ThemeLayout::PictureSize);
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview->setToolTip(tr("Так картинка будет выглядеть в теме"));

    auto* targetLabel = new QLabel(tr("В картинку:"), this);
    targetLabel->setObjectName(QStringLiteral("lbl_FitTarget"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("CB_FitTarget"));
    m_target->setToolTip(tr("Картинка темы, которую заменит подогнанная картинка"));
    targetLabel->setBuddy(m_target);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("FitButtons"));
    // For a button with the action role the box emits neither accepted nor rejected, so its click
    // is connected separately and ends the dialog with Inserted.
    m_insert = buttons->addButton(tr("Вставить в тему"), QDialogButtonBox::ActionRole);
    m_insert->setObjectName(QStringLiteral("btn_FitInsert"));
    m_insert->setToolTip(tr("Записать картинку в выбранную картинку темы сразу, без «Сохранить в тему»"));
    m_insert->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_insert, &QPushButton::clicked, this, [this] { done(Inserted); });

    auto* side = new QVBoxLayout;
    side->addWidget(targetLabel);
    side->addWidget(m_target);
    side->addSpacing(8);
    side->addWidget(m_fill);
    side->addWidget(m_fit);
    side->addWidget(m_stretch);
    side->addWidget(m_backgroundButton, 0, Qt::AlignLeft);
    side->addWidget(m_dither);
    side->addSpacing(8);
    side->addWidget(m_preview);
    side->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(m_view, 1);
    columns->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    connect(m_view, &TFramedPictureView::FrameChanged, this, &TFitPictureDialog::UpdatePreview);
    // A change of mode toggles two buttons, the old one off and the new one on; acting on the
    // checked one alone renders once.
    connect(modes, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            UpdatePreview();
    });
    connect(m_dither, &QCheckBox::toggled, this, &TFitPictureDialog::UpdatePreview);
    connect(m_backgroundButton, &QPushButton::clicked, this, &TFitPictureDialog::ChooseBackground);
    ShowBackground();
}

void TFitPictureDialog::SetTargets(const QStringList& entries, int chosen)
{
    m_target->clear();
    m_target->addItems(entries);
    // An index out of range goes to the nearest entry: of 5 entries, 7 becomes 4 and -1 becomes 0.
    m_target->setCurrentIndex(entries.isEmpty() ? -1 : qBound(0, chosen, int(entries.size()) - 1));
    m_target->setEnabled(!entries.isEmpty());
    m_insert->setEnabled(!entries.isEmpty());
}

int TFitPictureDialog::Target() const
{
    return m_target->currentIndex();
}

void TFitPictureDialog::SetPicture(const QImage& picture)
{
    m_picture = picture;
    m_view->SetPicture(picture);
    UpdatePreview();
}

void TFitPictureDialog::SetSettings(const FitSettings& settings)
{
    const QSignalBlocker blockFill(m_fill), blockFit(m_fit), blockStretch(m_stretch), blockDither(m_dither);
    // The group is exclusive, so its checked button ignores setChecked(false) and is cleared only
    // when another one is checked.
    m_fill->setChecked(settings.mode == FitMode::Fill);
    m_fit->setChecked(settings.mode == FitMode::Fit);
    m_stretch->setChecked(settings.mode == FitMode::Stretch);
    m_dither->setChecked(settings.dither);
    m_background = settings.background;
    // An empty frame leaves the view's current one in place. SetFrame constrains to the picture
    // the view holds now, so SetPicture has to come first.
    if (!settings.frame.isEmpty())
        m_view->SetFrame(settings.frame);
    ShowBackground();
    UpdatePreview();
}

FitSettings TFitPictureDialog::Settings() const
{
    FitSettings settings;
    settings.mode = m_fit->isChecked() ? FitMode::Fit : m_stretch->isChecked() ? FitMode::Stretch : FitMode::Fill;
    settings.frame = m_view->Frame();
    settings.background = m_background;
    settings.dither = m_dither->isChecked();
    return settings;
}

// The preview and Result() share the image made here, which is rendered anew at each change, also
// during a drag. The frame is shown only in the mode that crops with it.
void TFitPictureDialog::UpdatePreview()
{
    const FitSettings settings = Settings();
    m_view->SetFrameShown(settings.mode == FitMode::Fill);
    m_result = FitPicture(m_picture, settings);
    m_preview->setPixmap(QPixmap::fromImage(m_result));
}

void TFitPictureDialog::ChooseBackground()
{
    if (!m_colorDialog) {
        m_colorDialog = new QColorDialog(this);
        m_colorDialog->setObjectName(QStringLiteral("ClrDlg_FitBackground"));
        m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    m_colorDialog->setCurrentColor(QColor(m_background));
    // Cancelling leaves the colour, the swatch and the result as they were.
    if (m_colorDialog->exec() != QDialog::Accepted)
        return;
    m_background = m_colorDialog->selectedColor().rgb();
    ShowBackground();
    UpdatePreview();
}

void TFitPictureDialog::ShowBackground()
{
    QPixmap swatch(16, 16);
    swatch.fill(QColor(m_background));
    m_backgroundButton->setIcon(QIcon(swatch));
}
