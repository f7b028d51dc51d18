#include "ui/MainUnit.h"
#include "ui_MainUnit.h"

#include "base/CommandLinePath.h"
#include "base/PathText.h"
#include "desktop/FileAssociation.h"
#include "desktop/RecentThemes.h"
#include "editors/CopyKeeper.h"
#include "theme/ThemeFile.h"
#include "ui/AboutProgramm_Unit.h"
#include "ui/DialogFilter.h"
#include "ui/Guard.h"
#include "ui/LabelAutoSize.h"
#include "ui/MainUnit_Bind.h"
#include "ui/SharpPixmapView.h"
#include "ui/ShowInfo.h"
#include "ui/ThemeOverview.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPropertyAnimation>

static constexpr int FadeMilliseconds = 700;
static const QString ThemeExtension = QStringLiteral("sty");

TMainForm::TMainForm(const QString& programFolder, const QString& commandLinePath, QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TMainForm>())
    , m_programFolder(programFolder)
    , m_commandLinePath(commandLinePath)
{
    // The tab pages carry the form's font themselves: the generated code builds each page without a
    // parent, and a page that took the font only when added to the tabs would lay out every field twice.
    m_ui->setupUi(this);
    centralWidget()->setFixedSize(centralWidget()->size()); // the client area does not resize
    SetupMenu();
    SetupFileMenu();
    SetupKeyboard();
    SetupToolTips();
    SizeLabelsToText(this);
    DrawWithSharpPixels(m_ui->Img_RAW);
    SetupEditMenu();
    SetupToolsMenu();
    SetupEntryLists();
    SetStatus(ThemeStatus::NotLoaded);

    Bind(m_ui->Btn_OpenTheme, &QPushButton::clicked, &TMainForm::Btn_OpenThemeClick);
    Bind(m_ui->MM_Child_OpenTheme, &QAction::triggered, &TMainForm::Btn_OpenThemeClick);
    Bind(m_ui->btn_SaveTheme, &QPushButton::clicked, &TMainForm::btn_SaveThemeClick);
    Bind(m_ui->MM_Child_SaveTheme, &QAction::triggered, &TMainForm::btn_SaveThemeClick);
    Bind(m_ui->MM_Child_Exit, &QAction::triggered, &TMainForm::MM_Child_ExitClick);
    Bind(m_ui->MM_Main_File_FormatAss, &QAction::triggered, &TMainForm::MM_Main_File_FormatAssClick);
    Bind(m_ui->MM_Child_AboutProg, &QAction::triggered, &TMainForm::MM_Child_AboutProgClick);
    BindTextFields();
    BindColors();
    BindFontWeight();
    BindPictures();
    SetupPictureMenu();

    Guard(this, [this] { FormCreate(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(191, 122); // the frame's place on the screen as designed, where the window manager allows it
    m_ui->Btn_OpenTheme->setFocus(); // taken when the window is first activated
}

TMainForm::~TMainForm()
{
    WaitForRecentThemes(); // every theme this window opened or saved reaches the lists on disk
}

void TMainForm::SetupMenu()
{
    auto* separator = new QAction(this);
    separator->setObjectName(QStringLiteral("MM_Child_Sep"));
    separator->setSeparator(true);
    separator->setEnabled(false);
    m_ui->MM_Main_File->insertAction(m_ui->MM_Main_File_FormatAss, separator);

    auto* separator2 = new QAction(this);
    separator2->setObjectName(QStringLiteral("MM_Child_Sep2"));
    separator2->setSeparator(true);
    m_ui->MM_Main_File->insertAction(m_ui->MM_Child_Exit, separator2);

    auto* helpGroup = new QActionGroup(this); // shows the About item with a radio mark
    helpGroup->setExclusive(true);
    helpGroup->addAction(m_ui->MM_Child_AboutProg);
    m_ui->MM_Child_AboutProg->setChecked(true);
}

// The dialogs are made when first used: they cost more to build than the rest of the window.
static QFileDialog* MakeFileDialog(QWidget* parent, const QString& name, QFileDialog::AcceptMode mode)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile); // an open dialog's file need not exist
    return dialog;
}

QFileDialog* TMainForm::OD()
{
    if (!m_openDialog)
        m_openDialog = MakeFileDialog(this, QStringLiteral("OD"), QFileDialog::AcceptOpen);
    return m_openDialog;
}

QFileDialog* TMainForm::SD()
{
    if (!m_saveDialog) {
        m_saveDialog = MakeFileDialog(this, QStringLiteral("SD"), QFileDialog::AcceptSave);
        m_saveDialog->setNameFilters(ToNameFilters(DialogFilter::SaveThemes()));
    }
    return m_saveDialog;
}

QColorDialog* TMainForm::ClrDlg()
{
    if (!m_colorDialog) {
        m_colorDialog = new QColorDialog(this);
        m_colorDialog->setObjectName(QStringLiteral("ClrDlg"));
        m_colorDialog->setOption(QColorDialog::DontUseNativeDialog); // the full dialog, custom colours shown
    }
    return m_colorDialog;
}

void TMainForm::FormCreate()
{
    setAcceptDrops(true);
    HoldMapFiles();

    if (NamesTheme(m_commandLinePath))
        LoadTheme(m_commandLinePath);

    m_ui->MM_Main_File_FormatAss->setChecked(IsAssociated(ThemeExtension));
}

void TMainForm::SetStatus(ThemeStatus status)
{
    m_status = status;
    QLabel* label = m_ui->lbl_CurrentThemeStatus;
    label->setText(StatusCaption(status));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, StatusColor(status));
    label->setPalette(palette);
}

void TMainForm::LoadTheme(const QString& path)
{
    std::optional<ThemeStream> loaded;
    try {
        loaded = LoadAcceptedTheme(path);
    } catch (const PlatformError& error) {
        ShowError(this, error.Text());
        return;
    }
    if (!loaded) {
        ShowInfo(this, NotAThemeText());
        return;
    }
    const qint64 size = loaded->Size();
    // Read before the theme is taken in: a map file that cannot be read ends the load with the
    // open theme and everything the window shows of it as they were.
    EntryLists lists = ReadEntryLists(size);
    m_keeper->KeepNow(); // the theme replaced keeps its copy when it holds changes no file has
    m_themeStream = std::move(loaded);
    StartHistory(path);

    RebuildEntryLists(std::move(lists));
    ClearPictureView();
    EnableTextBlock();
    SetStatus(ThemeStatus::Loaded);
    m_ui->MM_Child_SaveTheme->setEnabled(true);
    m_saveItem->setEnabled(true);
    const QString fileName = FileNamePart(path);
    m_ui->ED_FileName->setText(fileName);
    m_ui->ED_ThemeSize->setText(tr("%1 б = %2 Кб").arg(size).arg(size / 1024));
    m_ui->btn_SaveTheme->setEnabled(true);
    m_ui->PCtrl->setEnabled(true);
    ResetColorSelection();
    ResetFontWeight();
    ResetColorView();
    ResetPictureChoice();
    ShowTextFields();
    setWindowTitle(QStringLiteral("Koravel [%1]").arg(fileName));
    m_themeOverviewItem->setEnabled(true);
    ShowUnwrittenMarks();
    RememberTheme(path);
    emit ThemeLoaded();
}

std::optional<QString> TMainForm::ChooseFile(QFileDialog* dialog, const QString& filterText)
{
    dialog->setNameFilters(ToNameFilters(filterText));
    if (auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        fileName->clear();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

void TMainForm::Btn_OpenThemeClick()
{
    if (const auto path = ChooseFile(OD(), DialogFilter::Themes()))
        LoadTheme(*path);
}

bool TMainForm::ConfirmOverwrite(const QString& path)
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("Koravel"),
                         tr("Файл %1 уже существует.\r\nЗаменить его?").arg(QDir::toNativeSeparators(path)),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("OverwriteBox"));
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

void TMainForm::btn_SaveThemeClick()
{
    if (!m_themeStream)
        return;
    if (SD()->exec() != QDialog::Accepted || SD()->selectedFiles().isEmpty())
        return;
    const QString chosen = SD()->selectedFiles().constFirst();
    const QString path = ForceStyExtension(chosen);
    // The dialog asked about the name as chosen; a different name that exists is asked about here.
    if (path != chosen && QFileInfo::exists(path) && !ConfirmOverwrite(path))
        return;
    SD()->selectFile(path);
    SaveThemeTo(path);
}

void TMainForm::MM_Child_ExitClick()
{
    close();
}

void TMainForm::MM_Main_File_FormatAssClick()
{
    QAction* item = m_ui->MM_Main_File_FormatAss;
    item->setChecked(!item->isChecked()); // the tick shows the registration, not the click
    item->setChecked(ToggleAssociation(ThemeExtension, QCoreApplication::applicationFilePath()));
}

void TMainForm::MM_Child_AboutProgClick()
{
    if (!m_about)
        m_about = new TChildForm_AboutProgramm(this);
    ShowAboutBeside(*m_about, this);
}

void TMainForm::ActivationHook()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.constFirst().toLocalFile(); // the first file only, whole
    if (DropsOnPictureView(event->position().toPoint(), path)) {
        // After the drop has ended: the import may ask in a dialog of its own.
        QMetaObject::invokeMethod(
            this, [this, path] { Guard(this, [&] { ImportFittedPicture(path); }); }, Qt::QueuedConnection);
        return;
    }
    Guard(this, [&] { LoadTheme(path); });
}

void TMainForm::FormClose()
{
    if (m_overview)
        m_overview->close();
    KeepUnsavedWork();
    ReleaseMapFiles();
    m_history->clear(); // its steps refer to the stream
    m_themeStream.reset();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_fade)
        return;
    Guard(this, [this] { FormClose(); });
    setEnabled(false); // nothing is left to edit while the window fades
    m_fade = new QPropertyAnimation(this, "windowOpacity", this);
    m_fade->setDuration(FadeMilliseconds);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        m_closing = true;
        close();
    });
    m_fade->start();
}
