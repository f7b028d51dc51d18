#include "ui/AboutProgramm_Unit.h"
#include "ui_AboutProgramm_Unit.h"

#include "ui/LabelAutoSize.h"

#include <QPalette>
#include <QTextDocument>
#include <QTextOption>

TChildForm_AboutProgramm::TChildForm_AboutProgramm(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TChildForm_AboutProgramm>())
{
    m_ui->setupUi(this);
    // A fixed dialog frame: a close box, no minimize or maximize box, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(406, 337);

    // Pixel sizes: a form file holds font sizes in points only.
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);
    QFont titleFont = m_ui->lbl_1->font();
    titleFont.setFamilies({QStringLiteral("Rosewood Std Regular"), QStringLiteral("DejaVu Serif")});
    titleFont.setPixelSize(27);
    m_ui->lbl_1->setFont(titleFont);
    QPalette titlePalette = m_ui->lbl_1->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::red);
    m_ui->lbl_1->setPalette(titlePalette);

    // Right-to-left is the paragraphs' reading order only: the widget itself, with its frame
    // and alignment, stays left-to-right, and the lines stay centred.
    QTextDocument* text = m_ui->Memo_AboutProgrammText->document();
    QTextOption option = text->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setTextDirection(Qt::RightToLeft);
    text->setDefaultTextOption(option);
    // Read-only, yet with a caret: the keyboard reaches the lines below as the scroll bar does.
    m_ui->Memo_AboutProgrammText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    m_ui->Btn_CloseChildForm->setToolTip(tr("Закрыть окно"));
    m_ui->Memo_AboutProgrammText->setToolTip(tr("Сведения о программе; остальные строки видны при прокрутке"));
    SizeLabelsToText(this);

    connect(m_ui->Btn_CloseChildForm, &QPushButton::clicked, this, &TChildForm_AboutProgramm::Btn_CloseChildFormClick);
}

TChildForm_AboutProgramm::~TChildForm_AboutProgramm() = default;

void TChildForm_AboutProgramm::showEvent(QShowEvent* event)
{
    // The button holds the focus at every opening, wherever it was when the window closed.
    m_ui->Btn_CloseChildForm->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TChildForm_AboutProgramm::Btn_CloseChildFormClick()
{
    accept();
}

QPoint AboutWindowPosition(const QRect& mainFrameGeometry)
{
    return {mainFrameGeometry.left() + mainFrameGeometry.width() + 10, mainFrameGeometry.top()};
}

void ShowAboutBeside(TChildForm_AboutProgramm& about, const QWidget* mainWindow)
{
    about.move(AboutWindowPosition(mainWindow->frameGeometry()));
    about.exec();
}
