#pragma once

#include "editors/EditHistory.h"
#include "maps/EntryList.h"
#include "maps/EntryListCache.h"
#include "maps/HeldMapFiles.h"
#include "maps/MapKind.h"
#include "maps/MapReader.h"
#include "maps/PickedEntry.h"
#include "pictures/PictureFit.h"
#include "pictures/PictureTarget.h"
#include "theme/ScreenColor.h"
#include "theme/TextFields.h"
#include "theme/ThemeStatus.h"
#include "theme/ThemeStream.h"
#include "ui/EntrySelection.h"

#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TChildForm_AboutProgramm;
class CopyKeeper;
struct CopyJob;
class TThemeOverview;
class QAction;
class QMenu;
class QColorDialog;
class QComboBox;
class QFileDialog;
class QMenu;
class QPropertyAnimation;
class QUndoStack;
class QUrl;

namespace Ui {
class TMainForm;
}

// The editor's one working window. It owns the open theme and every editor's state.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // programFolder is where the map files are looked for after the user's maps folder (MapLookup.h); commandLinePath
    // is the command line after the program name, its arguments joined (CommandLinePath), opened at creation when it
    // names a theme.
    TMainForm(const QString& programFolder, const QString& commandLinePath, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The one road by which a theme enters: the Open command, a drop and the command line.
    void LoadTheme(const QString& path);

    [[nodiscard]] const ThemeStream* Theme() const { return m_themeStream ? &*m_themeStream : nullptr; }
    [[nodiscard]] ThemeStatus Status() const { return m_status; }

    // What "Открыть папку карт" hands the folder to: true when a file manager took it.
    // QDesktopServices::openUrl unless replaced (a test stands in for a desktop without one).
    using FolderOpener = std::function<bool(const QUrl& folder)>;
    void SetFolderOpener(FolderOpener opener) { m_openFolder = std::move(opener); }

    // Keeps the open theme's copy now and waits until it is on disk (or removes it when the theme
    // is at the state on file): at close, at a termination signal and at the session's end.
    void KeepUnsavedWork();
    // For the theme overview, which shows and edits the same theme (MainUnit_Overview.cpp).
    // The open theme's file name as the window shows it.
    [[nodiscard]] QString ThemeFileName() const;
    // The map file the kind's entry list was last built from; empty before that.
    [[nodiscard]] QString EntryListMap(MapKind kind) const { return m_entryListMaps[size_t(kind)]; }
    // One edit of the open theme made outside this window's editors: one step of the history named
    // text, the status Changed as after every editor's write, and this window's controls that show a
    // byte the write changed read again. Throws PlatformError as the write does.
    void EditTheme(const QString& text, const std::function<void(ThemeStream&)>& write);
    // The picture entry of that index chosen on the pictures tab as the user chooses it, and the
    // window brought to the front. Nothing when the list does not offer it.
    void ShowPictureEntry(MapIndex index);
    // A picture file as the fitted import takes it: as it is at 240x320, otherwise fitted in the dialog
    // (over dialogParent). Nothing when it is refused (the reason shown) or the dialog is cancelled.
    [[nodiscard]] std::optional<QImage> FittedPicture(const QString& path, QWidget* dialogParent);

signals:
    void ThemeLoaded(); // a theme was taken in: every entry list is new
    void ThemeChanged(); // bytes of the theme were written, or a step was undone or redone

public slots:
    // Brings the window to the front: restored when minimized, raised and activated.
    void ActivationHook();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override; // Tab and Shift+Tab walk m_tabOrder

private slots:
    void Btn_OpenThemeClick();
    void btn_SaveThemeClick();
    void MM_Child_ExitClick();
    void MM_Main_File_FormatAssClick();
    void MM_Child_AboutProgClick();

    // Theme text fields
    void ED_ThemeNameChange();
    void ED_ClockNameChange();
    void ED_DialPathChange();
    void Btn_SaveThemeNameClick();
    void btn_OpenWallpaperFileClick();
    void Btn_SaveClockNameClick();
    void btn_OpenDialFileClick();
    void CBox_IsAddNewDialPathClick();
    void Btn_SaveDialNameClick();
    void btn_ClearDialPathClick();

    // Colour and font-weight entries
    void CB_ColorInFileChange();
    void Btn_ChooseColorClick();
    void Btn_SaveColorToFileClick();
    void TB_TranspChange();
    void Btn_SaveTranspToMemClick();
    void CB_FontBoldInFileChange();
    void CB_FontBoldClick();
    void Btn_SaveFontBoldToFileClick();

    // Pictures
    void CB_EsciZ_TypeChange();
    void btn_OpnImgClick();
    void btn_SaveImgToMemClick();

    // Edit history
    void MM_Child_UndoClick();
    void MM_Child_RedoClick();
    // The Service menu: the user's maps folder and the map check (MainUnit_Tools.cpp)
    void MM_Child_OpenMapsFolderClick();
    void MM_Child_CheckMapsClick();
    void MM_Child_ThemeOverviewClick();
    void MM_Child_MapMakerClick();
    // Pictures menu: fitted import, pictures saved as files
    void MM_Child_ImportFittedClick();
    void MM_Child_ExportPictureClick();
    void MM_Child_ExportAllPicturesClick();
    // File menu: the theme saved where it came from, and the themes opened or saved last
    void MM_Child_SaveClick();
    void MM_Child_ClearRecentThemesClick();

private:
    void FormCreate();
    void FormClose();
    void SetupMenu();
    [[nodiscard]] QFileDialog* OD();
    [[nodiscard]] QFileDialog* SD();
    [[nodiscard]] QColorDialog* ClrDlg();
    void SetStatus(ThemeStatus status);

    // Map files
    void SetupEntryLists();
    void HoldMapFiles();
    // The entry lists of the map files found now, for a theme of the given size, each with the file it
    // was read from; none for a missing map. Throws PlatformError when a map file cannot be read.
    struct FoundEntryList
    {
        QString mapPath;
        EntryList list;
    };
    using EntryLists = std::array<std::optional<FoundEntryList>, AllMapKinds.size()>;
    [[nodiscard]] EntryLists ReadEntryLists(qint64 themeSize);
    void RebuildEntryLists(EntryLists lists);
    void ReleaseMapFiles();
    [[nodiscard]] QComboBox* EntryListOf(MapKind kind) const;
    // The map entry that the chosen item of a list stands for, fetched from its map file now;
    // nothing when no item is chosen or the file no longer holds that entry.
    [[nodiscard]] std::optional<MapEntry> ChosenMapEntry(MapKind kind) const;

    void BindTextFields();
    void EnableTextBlock();
    void ShowTextFields();
    void SaveFileReference(TextField field, const QString& name);
    void ShowSaveOutcome(const SaveOutcome& outcome); // the status after a write, or the refusal
    // Runs a dialog of ours: empties its file name, sets its filter and returns the chosen path.
    [[nodiscard]] std::optional<QString> ChooseFile(QFileDialog* dialog, const QString& filterText);
    [[nodiscard]] bool ConfirmOverwrite(const QString& path);

    // Colour and font-weight entries
    void BindColors();
    void BindFontWeight();
    void ResetColorSelection(); // the colour reset's first half: list, description, save button
    void ResetColorView(); // its second half: swatches, colour texts, transparency
    void ResetFontWeight();
    // The entry behind the item just picked in a list, fetched from its map file now. The list shows
    // the selection's item, the editor's present entry, until the new one proves good; then both move to it.
    // When the file has changed since the load the user is told and nothing is returned.
    // Throws PlatformError when the file cannot be read.
    [[nodiscard]] std::optional<PickedEntry> PickEntry(MapKind kind, EntrySelection& selection);

    // Keyboard and tooltips
    void SetupKeyboard(); // tab order, shortcuts, F10 for the menu
    void SetupToolTips();
    void ShowNextTab(int step);
    QList<QWidget*> m_tabOrder; // the controls Tab visits, in order; hidden and disabled ones are passed

    // Pictures
    void BindPictures();
    void ShowPicture(const QImage& picture); // a null picture empties the view
    void ClearPictureView(); // right after the entry lists are rebuilt
    void ResetPictureChoice(); // with the other editors' resets

    // Edit history
    void SetupEditMenu();
    void ShowEditMenu(); // the items' captions and states, from the history
    void StartHistory(const QString& path); // a theme was just taken in from the file at path
    void MarkSaved(); // the theme was just written to a file
    // Runs one write of an editor into the theme as one step of the history, named text.
    void WriteStep(const QString& text, const std::function<void()>& write);
    // After an undo or redo: the status, and every control that shows a byte of the range, read again.
    void ShowStep(const EditRange& range);
    // The kept copy of the open theme: what it is to be now; nothing when no theme is open.
    [[nodiscard]] std::optional<CopyJob> CopySnapshot();
    void ShowKeptCopies(); // the restore submenu, from the copies in the state folder
    void MM_Child_RestoreUnsavedClick(const QString& copyPath);
    void ShowStoredColor(); // the selected colour entry's bytes, on the swatch and as text
    // The Service menu
    void SetupToolsMenu();
    // Pictures menu
    void SetupPictureMenu();
    void UpdatePictureMenu(); // its items' enabled states, after every change of the view
    // A picture file of any format: taken as it is at 240x320, fitted in the dialog otherwise.
    void ImportFittedPicture(const QString& path);
    [[nodiscard]] bool DropsOnPictureView(const QPoint& position, const QString& path) const;
    [[nodiscard]] QFileDialog* PictureSaveDialog();
    [[nodiscard]] QFileDialog* FolderDialog();
    // Where every item of the picture list lies, from the map as it is now; nothing, with the
    // reason shown, when one of them is gone or does not fit.
    [[nodiscard]] std::optional<std::vector<PictureTarget>> ListedPictureTargets();
    [[nodiscard]] bool ConfirmReplaceFiles(const QString& folder, int existing, int count);

    template <typename Sender, typename Signal, typename Handler>
    void Bind(Sender* sender, Signal signal, Handler handler);

    std::unique_ptr<Ui::TMainForm> m_ui;
    QFileDialog* m_openDialog = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    QColorDialog* m_colorDialog = nullptr;
    QPropertyAnimation* m_fade = nullptr;
    TChildForm_AboutProgramm* m_about = nullptr; // made when first asked for

    QString m_programFolder;
    QString m_commandLinePath;
    FolderOpener m_openFolder;

    HeldMapFiles m_heldMapFiles;
    // The map file each entry list was last built from: a pick fetches its entry from there.
    std::array<QString, AllMapKinds.size()> m_entryListMaps;
    EntryListCache m_entryListCache; // the lists of the map files as last read, while the files stay the same
    std::optional<ThemeStream> m_themeStream;
    ThemeStatus m_status = ThemeStatus::NotLoaded;
    bool m_closing = false;

    // Colour and font-weight entries: each editor's own selection, by list item and theme address.
    EntrySelection m_color;
    ScreenColor m_chosenColor = MakeScreenColor(0, 0, 0); // where the colour dialog starts
    EntrySelection m_fontBold;

    // Pictures
    QImage m_picture; // what the view shows, kept whole so the write-back encodes exactly these pixels
    // The chosen picture entry's address: the view decoded from it, the write-back writes there.
    std::optional<PictureTarget> m_pictureTarget;

    // Edit history
    QUndoStack* m_history = nullptr;
    QAction* m_undoItem = nullptr;
    QAction* m_redoItem = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_restoreMenu = nullptr;
    QAction* m_restoreItem = nullptr; // opens m_restoreMenu
    CopyKeeper* m_keeper = nullptr;
    QString m_copyPath; // where the open theme's copy is kept
    bool m_copyMayExist = false; // a write of it was queued, or it is the restored copy itself
    QDateTime m_lastCopyMoment; // of the newest copy's name: each load's copy gets a name of its own
    int m_restoredSteps = 0; // the steps a restored copy already lay away from its file
    ThemeStatus m_cleanStatus = ThemeStatus::Loaded; // shown when the history is back at the state on file
    QString m_themePath; // the file the open theme came from
    bool m_restored = false; // the open theme is the kept copy, not yet saved anywhere
    quint64 m_loads = 0; // themes taken in so far
    bool m_viewShowsSlot = false; // the picture view shows the chosen entry's bytes, not an imported file
    // Pictures menu
    QAction* m_importFitted = nullptr;
    QAction* m_exportPicture = nullptr;
    QAction* m_exportAllPictures = nullptr;
    QFileDialog* m_pictureSaveDialog = nullptr;
    QFileDialog* m_folderDialog = nullptr;
    FitSettings m_fitChoice; // the fit dialog's last mode, background and dithering
    // The theme overview: made when first opened, then shown and hidden
    QAction* m_themeOverviewItem = nullptr;
    TThemeOverview* m_overview = nullptr;

    // Makes an item of the picture list the place an imported picture goes: chosen in the list,
    // its address read from the map now. False, with the reason shown, when the map no longer has it
    // there or it does not fit the theme.
    bool ChoosePictureTarget(int item);

    // File menu (MainUnit_File.cpp)
    void SetupFileMenu();
    void ShowRecentThemes(); // the submenu, from the list as the settings hold it now
    void OpenRecentTheme(const QString& path);
    void SaveThemeTo(const QString& path); // the safe save; then the status, the history, the recent lists
    void RememberTheme(const QString& path); // opened or saved: first in the recent lists
    QAction* m_saveItem = nullptr;
    QMenu* m_recentMenu = nullptr;

    // The per-entry save buttons show when their control holds what the theme does not (MainUnit_Unwritten.cpp)
    void ShowUnwrittenMarks();
};
