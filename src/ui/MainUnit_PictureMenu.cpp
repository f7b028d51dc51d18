// The pictures menu: a picture of any format and size fitted into the view, the shown picture
// saved as a file, and every picture of the theme saved into a folder.

#include "ui_MainUnit.h"

#include "base/PathText.h"
#include "maps/MapReader.h"
#include "pictures/AnyPicture.h"
#include "pictures/PictureExport.h"
#include "pictures/PictureSlot.h"
#include "pictures/PictureTarget.h"
#include "theme/ThemeLayout.h"
#include "ui/DialogFilter.h"
#include "ui/FitPictureDialog.h"
#include "ui/MainUnit.h"
#include "ui/MainUnit_Bind.h"
#include "ui/MenuOrder.h"
#include "ui/ShowInfo.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>

#include <vector>

namespace {

// Every format the installed image plugins read, both letter cases, and then any file at all: the
// content decides, not the name.
QString PictureFilesFilter()
{
    // For a suffix "png" this collects the name PNG and the patterns *.png and *.PNG. Both cases
    // are listed for platforms where name matching is case-sensitive.
    QStringList names;
    QStringList patterns;
    for (const QString& suffix : PictureFileSuffixes()) {
        names << suffix.toUpper();
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    }
    // Labels and patterns alternate, split by a bar, with semicolons between patterns: "Картинки
    // (PNG)|*.png;*.PNG|Все файлы (*)|*".
    return QCoreApplication::translate("TMainForm", "Картинки (%1)").arg(names.join(QStringLiteral(", "))) + u'|'
        + patterns.join(u';') + u'|' + QCoreApplication::translate("TMainForm", "Все файлы (*)") + QStringLiteral("|*");
}

QString PictureSaveFilter()
{
    // The BMP label must stay the same, letter for letter, as the one FormatOfFilter looks for, or
    // a BMP choice would be taken for PNG.
    return QCoreApplication::translate("TMainForm", "PNG-изображение (*.png)") + QStringLiteral("|*.png|")
        + QCoreApplication::translate("TMainForm", "BMP-изображение, 24 бита (*.bmp)") + QStringLiteral("|*.bmp");
}

// The format of the save dialog's filter; Qt gives the chosen filter with or without its hidden patterns.
PictureFileFormat FormatOfFilter(const QString& filter)
{
    // Matching the start of the text accepts the filter with or without patterns after it.
    // Whatever is not the BMP label counts as PNG.
    return filter.startsWith(QCoreApplication::translate("TMainForm", "BMP-изображение, 24 бита (*.bmp)"))
        ? PictureFileFormat::Bmp
        : PictureFileFormat::Png;
}

// Why a theme takes no fitted picture: the picture map lists no entry inside it.
QString NoPictureEntryText()
{
    return QCoreApplication::translate(
        "TMainForm", "Вставлять некуда: ни одна картинка из карты pictures.map не помещается в эту тему");
}

// Shared by SetupPictureMenu and UpdatePictureMenu, which puts it back after the reason for a
// disabled item has been shown.
QString ImportFittedToolTip()
{
    return QCoreApplication::translate("TMainForm",
                                       "Открыть картинку любого формата и размера и подогнать её под экран 240x320");
}

QAction* MakeItem(QMenu* menu, const char* name, const QString& text, const QString& toolTip,
                  const QKeySequence& shortcut = {})
{
    auto* item = new QAction(text, menu);
    item->setObjectName(QString::fromLatin1(name));
    item->setToolTip(toolTip);
    item->setShortcut(shortcut);
    // Items start disabled, since at that point there may be neither a theme nor a picture;
    // UpdatePictureMenu turns them on.
    item->setEnabled(false);
    menu->addAction(item);
    return item;
}

} // namespace

void TMainForm::SetupPictureMenu()
{
    auto* menu = new QMenu(tr("&Картинки"), menuBar());
    menu->setObjectName(QStringLiteral("MM_Main_Pictures"));
    // QMenu does not show the tool tips of its items by default, and the import item explains
    // there why it is disabled.
    menu->setToolTipsVisible(true);
    menu->menuAction()->setToolTip(tr("Картинки любых форматов и размеров в тему и картинки темы в файлы"));
    m_importFitted = MakeItem(menu, "MM_Child_ImportFitted", tr("&Вставить картинку с подгонкой..."),
                              ImportFittedToolTip(), QKeySequence(Qt::CTRL | Qt::Key_I));
    m_exportPicture =
        MakeItem(menu, "MM_Child_ExportPicture", tr("&Сохранить картинку как..."),
                 tr("Сохранить показанную картинку в файл PNG или BMP"), QKeySequence(Qt::CTRL | Qt::Key_E));
    m_exportAllPictures = MakeItem(menu, "MM_Child_ExportAllPictures", tr("Сохранить все картинки &темы..."),
                                   tr("Сохранить каждую картинку из списка в файл PNG в выбранной папке"));
    InsertMainMenu(menuBar(), menu);
    Bind(m_importFitted, &QAction::triggered, &TMainForm::MM_Child_ImportFittedClick);
    Bind(m_exportPicture, &QAction::triggered, &TMainForm::MM_Child_ExportPictureClick);
    Bind(m_exportAllPictures, &QAction::triggered, &TMainForm::MM_Child_ExportAllPicturesClick);
}

// Sets the three items from the present state. ShowPicture calls it at each change of the view; a
// change of the theme or of the list's contents without a new picture needs its own call.
void TMainForm::UpdatePictureMenu()
{
    // ShowPicture may run before SetupPictureMenu has made the items.
    if (!m_importFitted)
        return;
    // True only for an open theme with an empty list. With no theme the import item is off too,
    // but keeps its ordinary tool tip.
    const bool noEntry = m_themeStream.has_value() && m_ui->CB_EsciZ_Type->count() == 0;
    m_importFitted->setEnabled(m_themeStream.has_value() && !noEntry);
    m_importFitted->setToolTip(noEntry ? NoPictureEntryText() : ImportFittedToolTip());
    // Depends on the view alone, so an imported picture that has not been written to the theme can
    // be saved as well.
    m_exportPicture->setEnabled(!m_picture.isNull());
    m_exportAllPictures->setEnabled(m_themeStream.has_value() && m_ui->CB_EsciZ_Type->count() > 0);
}

void TMainForm::MM_Child_ImportFittedClick()
{
    if (!m_themeStream)
        return;
    if (const auto path = ChooseFile(OD(), PictureFilesFilter()))
        ImportFittedPicture(*path);
}

// Gives the caller a picture of the screen's size and changes neither the view nor the theme. An
// empty result means either a refused file, for which a message was shown, or a cancelled dialog,
// which is silent.
std::optional<QImage> TMainForm::FittedPicture(const QString& path, QWidget* dialogParent)
{
    const AnyPicture picture = ReadAnyPicture(path);
    if (!picture.refusal.isEmpty()) {
        ShowInfo(dialogParent, picture.refusal);
        return std::nullopt;
    }
    if (picture.size == ThemeLayout::PictureSize)
        return ScreenPicture(picture, FitSettings()); // as it is; transparency over black
    TFitPictureDialog dialog(dialogParent);
    dialog.SetPicture(picture.image);
    dialog.SetSettings(m_fitChoice);
    if (dialog.exec() == TFitPictureDialog::Cancelled) // the entry is the caller's: both buttons put it there
        return std::nullopt;
    // Kept only after the dialog was accepted; a cancelled one leaves the settings of the time
    // before.
    m_fitChoice = dialog.Settings();
    m_fitChoice.frame = QRectF(); // the next picture starts with its largest frame
    return dialog.Result();
}

// Reads the file, settles the entry, shows the picture and, if the dialog asked for it, writes it
// into the theme. Until the dialog is accepted nothing in the window changes, so a refused file or
// a cancel leaves the view, the list and the target as they were.
void TMainForm::ImportFittedPicture(const QString& path)
{
    if (!m_themeStream)
        return;
    QComboBox* list = m_ui->CB_EsciZ_Type;
    if (list->count() == 0) { // a drop on the view: the menu item is off for such a theme
        ShowInfo(this, NoPictureEntryText());
        return;
    }
    const AnyPicture picture = ReadAnyPicture(path);
    if (!picture.refusal.isEmpty()) {
        ShowInfo(this, picture.refusal);
        return;
    }
    // The picture goes to the entry chosen in the list; with none chosen, the dialog asks, even for
    // a picture of the screen's size.
    int target = list->currentIndex();
    // Stays false for a picture that skips the dialog: it is only shown, and the save button
    // writes it.
    bool insert = false;
    QImage shown;
    if (picture.size == ThemeLayout::PictureSize && target >= 0) {
        shown = ScreenPicture(picture, FitSettings()); // as it is; transparency over black
    } else {
        TFitPictureDialog dialog(this);
        QStringList entries;
        for (int item = 0; item < list->count(); ++item)
            entries << list->itemText(item);
        // With no entry chosen the index is -1, and the dialog starts on item 0.
        dialog.SetTargets(entries, qMax(target, 0));
        dialog.SetPicture(picture.image);
        dialog.SetSettings(m_fitChoice);
        const int outcome = dialog.exec();
        if (outcome == TFitPictureDialog::Cancelled)
            return;
        // The other accepted outcome only shows the picture and leaves the writing to the save
        // button.
        insert = outcome == TFitPictureDialog::Inserted;
        target = dialog.Target();
        m_fitChoice = dialog.Settings();
        m_fitChoice.frame = QRectF(); // the next picture starts with its largest frame
        shown = dialog.Result();
    }
    // From here as after an import by the button, with the entry chosen where the picture goes.
    m_ui->PBar->setValue(0);
    // A target already held for the same entry is kept without reading the map again. With item 3
    // chosen and 5 picked in the dialog, ChoosePictureTarget moves the list to 5 and looks its
    // address up. A kept target may be one whose slot does not fit the theme;
    // btn_SaveImgToMemClick checks that again before it writes.
    const bool targeted = (target == list->currentIndex() && m_pictureTarget) || ChoosePictureTarget(target);
    // Must come before the write below, which takes its picture from m_picture. It is shown even
    // when no target was found; then only the save button stays off.
    ShowPicture(shown);
    m_ui->btn_SaveImgToMem->setEnabled(targeted);
    m_ui->PCtrl->setCurrentWidget(m_ui->TSheet_ThemesBG);
    // Going through the button's own handler makes the insertion a WriteStep with the same checks
    // and status as a click.
    if (targeted && insert)
        btn_SaveImgToMemClick();
}

// Moves the list to the item and looks up its target, leaving the view alone. Setting the index
// from code does not emit activated, so CB_EsciZ_TypeChange does not run and put the slot's old
// picture into the view. Unlike that handler, this one does not keep a target that is refused.
bool TMainForm::ChoosePictureTarget(int item)
{
    QComboBox* list = m_ui->CB_EsciZ_Type;
    list->setCurrentIndex(item);
    // Dropped before the map is read, so that a failure cannot leave the address of the entry
    // chosen before.
    m_pictureTarget.reset();
    // Reads the list's current item, so the index has to be set first.
    const std::optional<MapEntry> entry = ChosenMapEntry(MapKind::Pictures);
    if (!entry) {
        ShowInfo(this, PictureEntryGoneText());
        return false;
    }
    const PictureTarget target = PictureTargetOf(*entry);
    // The slot is checked against the size of the open theme; callers make sure there is one.
    if (const QString refusal = target.Refusal(m_themeStream->Size()); !refusal.isEmpty()) {
        ShowInfo(this, refusal);
        return false;
    }
    m_pictureTarget = target;
    return true;
}

bool TMainForm::DropsOnPictureView(const QPoint& position, const QString& path) const
{
    const QLabel* view = m_ui->Img_RAW;
    // The position is in the window's coordinates and is mapped into the label's own before the
    // test. The file is looked at last, once the place is known to be right, and a .sty file is
    // left out whatever it holds.
    return m_themeStream && view->isVisible() && view->rect().contains(view->mapFrom(this, position))
        && ExtensionOf(path) != u".sty" && IsPictureFile(path);
}

// Made at first use and then kept, so the folder and the filter of the last save are there next
// time. The window owns it.
QFileDialog* TMainForm::PictureSaveDialog()
{
    if (!m_pictureSaveDialog) {
        m_pictureSaveDialog = new QFileDialog(this);
        m_pictureSaveDialog->setObjectName(QStringLiteral("SD_Picture"));
        m_pictureSaveDialog->setOption(QFileDialog::DontUseNativeDialog);
        m_pictureSaveDialog->setOption(QFileDialog::HideNameFilterDetails);
        m_pictureSaveDialog->setOption(QFileDialog::DontConfirmOverwrite); // asked by us, in our words
        m_pictureSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_pictureSaveDialog->setNameFilters(ToNameFilters(PictureSaveFilter()));
        // Matches the first filter, which is the selected one until the user changes it;
        // filterSelected has not been emitted by then.
        m_pictureSaveDialog->setDefaultSuffix(PictureFileSuffix(PictureFileFormat::Png));
        QFileDialog* dialog = m_pictureSaveDialog;
        // Keeps the suffix added to a bare name in step with the chosen format. The dialog is also
        // the connection's context, so the connection ends with it.
        connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
            dialog->setDefaultSuffix(PictureFileSuffix(FormatOfFilter(filter)));
        });
    }
    return m_pictureSaveDialog;
}

void TMainForm::MM_Child_ExportPictureClick()
{
    if (m_picture.isNull())
        return;
    QFileDialog* dialog = PictureSaveDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    // The filter decides the format, not the typed name: "a.png" under the BMP filter is still
    // passed on as BMP.
    const PictureFileFormat format = FormatOfFilter(dialog->selectedNameFilter());
    // The path already has the default suffix, so the question is about the file that will really
    // be replaced.
    if (QFileInfo::exists(path) && !ConfirmOverwrite(path))
        return;
    SavePictureFile(m_picture, path, format);
}

// Made once and kept like the save dialog, so it opens next time where the user left it.
QFileDialog* TMainForm::FolderDialog()
{
    if (!m_folderDialog) {
        m_folderDialog = new QFileDialog(this);
        m_folderDialog->setObjectName(QStringLiteral("OD_PictureFolder"));
        m_folderDialog->setWindowTitle(tr("Папка для картинок темы"));
        m_folderDialog->setOption(QFileDialog::DontUseNativeDialog);
        m_folderDialog->setOption(QFileDialog::ShowDirsOnly);
        m_folderDialog->setFileMode(QFileDialog::Directory);
        m_folderDialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    return m_folderDialog;
}

std::optional<std::vector<PictureTarget>> TMainForm::ListedPictureTargets()
{
    // One pass over the map file for every item of the list.
    const QComboBox* list = m_ui->CB_EsciZ_Type;
    // A set, so two items with the same index count once; the second loop still gives each item
    // its own target.
    QSet<MapIndex> wanted;
    for (int item = 0; item < list->count(); ++item)
        wanted.insert(list->itemData(item).value<MapIndex>());
    QHash<MapIndex, MapEntry> entries;
    ForEachMapEntry(m_entryListMaps[size_t(MapKind::Pictures)], [&](MapIndex index, const MapEntry& entry) {
        if (wanted.contains(index))
            entries.insert(index, entry);
        // Turns false once each wanted index has its entry: with 3 wanted, at the third one found.
        return entries.size() < wanted.size();
    });

    // Filled in the order of the list, so target n belongs to item n; the export relies on that.
    std::vector<PictureTarget> targets;
    for (int item = 0; item < list->count(); ++item) {
        const auto entry = entries.constFind(list->itemData(item).value<MapIndex>());
        // One entry that is gone or does not fit drops the whole result, so the export does not
        // begin with a part of the list.
        if (entry == entries.cend()) {
            ShowInfo(this, PictureEntryGoneText());
            return std::nullopt;
        }
        targets.push_back(PictureTargetOf(*entry));
        if (const QString refusal = targets.back().Refusal(m_themeStream->Size()); !refusal.isEmpty()) {
            ShowInfo(this, refusal);
            return std::nullopt;
        }
    }
    return targets;
}

bool TMainForm::ConfirmReplaceFiles(const QString& folder, int existing, int count)
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("Koravel"),
                         tr("В папке %1 уже есть файлы с именами картинок темы (%2 из %3).\r\nЗаменить их?")
                             .arg(QDir::toNativeSeparators(folder))
                             .arg(existing)
                             .arg(count),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("OverwriteBox"));
    // Enter keeps the files. Closing the box without an answer also gives something other than
    // Yes.
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

// Asks for the folder, checks each target, builds all the names, asks once about existing files
// and only then writes, one PNG for each item of the list.
void TMainForm::MM_Child_ExportAllPicturesClick()
{
    const QComboBox* list = m_ui->CB_EsciZ_Type;
    if (!m_themeStream || list->count() == 0)
        return;
    QFileDialog* dialog = FolderDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString folder = dialog->selectedFiles().constFirst();

    // Every place is checked against the map as it is now before anything is written.
    const auto targets = ListedPictureTargets();
    if (!targets)
        return;
    const int count = list->count();
    QStringList paths;
    int existing = 0;
    for (int item = 0; item < count; ++item) {
        // File numbers start at 1, while items start at 0.
        paths << QDir(folder).filePath(PictureFileName(item + 1, count, list->itemText(item)));
        // Counted over all names first, so that one question covers the whole run.
        existing += QFileInfo::exists(paths.back()) ? 1 : 0;
    }
    if (existing > 0 && !ConfirmReplaceFiles(folder, existing, count))
        return;

    // The null button text leaves the dialog without a cancel button, so the run ends only when
    // finished or when a write fails.
    QProgressDialog progress(tr("Сохранение картинок темы..."), QString(), 0, count, this);
    progress.setObjectName(QStringLiteral("PD_ExportPictures"));
    progress.setWindowTitle(tr("Сохранение картинок"));
    // Shown at once; by default Qt waits some seconds before a progress dialog appears.
    progress.setMinimumDuration(0);
    // Without this the dialog would hide itself on reaching the last value; now it stays until it
    // goes out of scope.
    progress.setAutoClose(false);
    progress.show();
    for (int item = 0; item < count; ++item) {
        // The file name is put in last, so a percent sign and digit inside it are not taken for a
        // place to fill.
        progress.setLabelText(tr("Сохраняется %1 из %2: %3").arg(item + 1).arg(count).arg(FileNamePart(paths[item])));
        // Lets the window repaint during the loop. User input is held back, so that no click can
        // change the theme or the list while targets and paths are in use.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A file that cannot be written ends the run; the ones written before stay.
        SavePictureFile(DecodePictureSlot(*m_themeStream, qint64((*targets)[item].address)), paths[item],
                        PictureFileFormat::Png);
        // Set after the file is written, so the bar counts finished files and reaches count with
        // the last one.
        progress.setValue(item + 1);
    }
}
