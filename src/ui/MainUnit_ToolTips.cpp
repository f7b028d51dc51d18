// What each control and menu item does, shown when the pointer rests on it.

#include "ui_MainUnit.h"

#include "ui/MainUnit.h"

#include <QMenu>

// Gives the tabs, buttons, fields and menu items of the main window their Russian tooltips in one
// pass. The texts are fixed strings passed through tr, so they depend on no theme and don't change
// with the form's state. ShowUnwrittenMarks later swaps the tooltip of some save buttons and puts
// back the one it found, so this method has to run before the first mark is set; run while a mark
// is shown, it would overwrite the marked text.
void TMainForm::SetupToolTips()
{
    // Tabs are addressed by position, so reordering the pages means reordering these three texts.
    m_ui->PCtrl->setTabToolTip(0, tr("Название темы, файлы заставки и набора номера, сведения о файле"));
    m_ui->PCtrl->setTabToolTip(1, tr("Цвета с прозрачностью и жирность шрифтов по картам colors.map и fontbold.map"));
    m_ui->PCtrl->setTabToolTip(2, tr("Картинки темы по карте pictures.map: просмотр, загрузка из BMP или JPEG"));
    // The key combinations in these two texts are plain words: a changed shortcut has to be
    // changed here as well.
    m_ui->Btn_OpenTheme->setToolTip(tr("Открыть файл темы телефона (Ctrl+O)"));
    m_ui->btn_SaveTheme->setToolTip(
        tr("Записать тему со всеми изменениями в файл, выбранный в диалоге (Ctrl+Shift+S)"));

    m_ui->ED_ThemeName->setToolTip(tr("Название темы, которое показывает телефон"));
    // The save buttons' texts keep two steps apart: the button changes the theme in memory, and
    // only saving the theme puts it in a file. This is also the text MarkUnwritten stores and
    // restores for this button.
    m_ui->Btn_SaveThemeName->setToolTip(tr("Записать название в тему в памяти; в файл его запишет «Сохранить тему»"));
    m_ui->ED_ClockName->setToolTip(tr("Имя файла заставки, на который ссылается тема"));
    // The formats named here repeat the filter list of btn_OpenWallpaperFileClick, so a format
    // added there belongs here too.
    m_ui->btn_OpenWallpaperFile->setToolTip(tr("Выбрать файл заставки: SWF, BMP, JPEG, GIF или PNG"));
    m_ui->Btn_SaveClockName->setToolTip(
        tr("Записать имя файла заставки в тему в памяти; в файл его запишет «Сохранить тему»"));
    m_ui->ED_DialPath->setToolTip(tr("Имя файла экрана набора номера, на который ссылается тема"));
    m_ui->btn_OpenDialFile->setToolTip(tr("Выбрать файл экрана набора номера (SWF)"));
    m_ui->Btn_SaveDialName->setToolTip(
        tr("Записать имя файла набора номера в тему в памяти; в файл его запишет «Сохранить тему»"));
    m_ui->CBox_IsAddNewDialPath->setToolTip(tr("Открыть выбор и запись нового файла набора номера"));
    // Clearing also touches only the theme in memory, hence the same reminder about saving as on
    // the write buttons.
    m_ui->btn_ClearDialPath->setToolTip(
        tr("Убрать из темы в памяти ссылку на файл набора номера; в файл это запишет «Сохранить тему»"));
    m_ui->lbl_CurrentThemeStatus->setToolTip(
        tr("Состояние темы: не загружена, загружена, изменена в памяти или сохранена в файл"));
    m_ui->ED_FileName->setToolTip(tr("Имя открытого файла темы"));
    m_ui->ED_ThemeSize->setToolTip(tr("Размер открытого файла темы в байтах и килобайтах"));

    m_ui->CB_ColorInFile->setToolTip(tr("Цвет темы из карты colors.map"));
    m_ui->Memo_ColorDesc->setToolTip(tr("Описание выбранного цвета из карты"));
    m_ui->SH_ColorInMem->setToolTip(tr("Выбранный цвет, как он записан в теме"));
    m_ui->ED_ColorInFile_24BiT->setToolTip(tr("Выбранный цвет в шестнадцатеричном виде, RRGGBB"));
    m_ui->TB_Transp->setToolTip(tr("Прозрачность выбранного цвета, от 0 до 100"));
    // ShowUnwrittenMarks does not mark this button, so its text stays as set here, unlike those of
    // the colour and font-weight save buttons.
    m_ui->Btn_SaveTranspToMem->setToolTip(
        tr("Записать прозрачность в тему в памяти; в файл её запишет «Сохранить тему»"));
    m_ui->Btn_ChooseColor->setToolTip(tr("Выбрать новый цвет в палитре"));
    m_ui->Btn_SaveColorToFile->setToolTip(
        tr("Записать новый цвет в тему в памяти; в файл его запишет «Сохранить тему»"));
    m_ui->SP_NewColor->setToolTip(tr("Новый цвет, выбранный в палитре"));
    m_ui->ED_NewColor_24BiT->setToolTip(tr("Новый цвет в шестнадцатеричном виде, RRGGBB"));
    // One box serves both the colour and the weight map, so the text names the two.
    m_ui->MEMO_ColorBold_Exceptions->setToolTip(
        tr("Записи карт цветов и жирности, которые не подходят к открытой теме"));
    m_ui->CB_FontBoldInFile->setToolTip(tr("Шрифт темы из карты fontbold.map"));
    m_ui->CB_FontBold->setToolTip(tr("Жирный ли выбранный шрифт"));
    m_ui->Btn_SaveFontBoldToFile->setToolTip(
        tr("Записать жирность в тему в памяти; в файл её запишет «Сохранить тему»"));
    m_ui->Memo_FontBoldDesc->setToolTip(tr("Описание выбранного шрифта из карты"));

    m_ui->PnIThIMG->setToolTip(tr("Выбранная картинка темы или загруженная из файла, 240x320 точек"));
    m_ui->CB_EsciZ_Type->setToolTip(tr("Картинка темы из карты pictures.map"));
    m_ui->btn_OpnImg->setToolTip(tr("Загрузить картинку 240x320 точек из файла BMP или JPEG"));
    m_ui->btn_SaveImgToMem->setToolTip(
        tr("Записать показанную картинку в тему в памяти; в файл её запишет «Сохранить тему»"));
    m_ui->MEMO_PicturesMapTest->setToolTip(tr("Записи карты картинок, которые не подходят к открытой теме"));
    m_ui->PBar->setToolTip(tr("Ход записи картинки в тему"));

    // QMenu does not show its items' tooltips by default; without these two calls the texts below
    // would be set but not appear in the menus.
    m_ui->MM_Main_File->setToolTipsVisible(true);
    m_ui->MM_Main_Help->setToolTipsVisible(true);
    m_ui->MM_Child_OpenTheme->setToolTip(tr("Открыть файл темы телефона"));
    m_ui->MM_Child_SaveTheme->setToolTip(tr("Записать тему со всеми изменениями в файл, выбранный в диалоге"));
    // The same item both sets and undoes the file association, which its text has to tell since
    // the caption alone may not.
    m_ui->MM_Main_File_FormatAss->setToolTip(
        tr("Открывать файлы .sty этой программой; выберите ещё раз, чтобы отменить"));
    // This text promises that unsaved changes survive closing, so it must change along with that
    // behaviour.
    m_ui->MM_Child_Exit->setToolTip(
        tr("Закрыть программу; несохранённые изменения сохранятся в копии, её можно вернуть в меню «Правка»"));
    m_ui->MM_Child_AboutProg->setToolTip(tr("Версия программы, благодарности и разработчики"));
}
