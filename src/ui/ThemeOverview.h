#pragma once

#include <QWidget>

#include <vector>

class ColorOverviewModel;
class FontWeightOverviewModel;
class OverviewFilterModel;
class OverviewModel;
class PictureOverviewModel;
class QColorDialog;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TMainForm;

// The whole open theme at a glance, beside the main window: every colour, font weight and picture
// of the maps, edited in place. Its edits go through the main window (TMainForm::EditTheme): one step
// of the same history each, the same status, and the main window's controls follow; every write,
// undo and redo there shows here at once. It remembers its size and place.
class TThemeOverview : public QWidget
{
    Q_OBJECT

public:
    explicit TThemeOverview(TMainForm* form);
    ~TThemeOverview() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override; // picture files dropped on thumbnails

private:
    void Rebuild(); // the rows of the open theme's maps, read anew
    void Refresh(); // the theme's bytes changed
    void ShowTitle(); // "Обзор темы — <file name>"
    // A line under the tables: a refusal or an error in red, anything else plain; empty hides it.
    void ShowMessage(const QString& text, bool refusal = false);

    void ED_OverviewFilterChange();
    void TV_ColorsDoubleClick(const QModelIndex& index);
    void Btn_OverviewSetColorClick();
    void Btn_OverviewSetTransparencyClick();
    void UpdateColorButtons();
    void LV_PicturesDoubleClick(const QModelIndex& index);
    void DropPicture(int row, const QString& path);
    void Btn_ExportPaletteClick();
    void Btn_ImportPaletteClick();

    // The chosen rows of the colour table, as rows of its model.
    [[nodiscard]] std::vector<int> ChosenColorRows() const;
    [[nodiscard]] QColorDialog* ColorDialog();
    [[nodiscard]] QFileDialog* PaletteDialog(bool save);

    TMainForm* m_form;
    ColorOverviewModel* m_colors;
    FontWeightOverviewModel* m_fontWeights;
    PictureOverviewModel* m_pictures;
    std::vector<OverviewFilterModel*> m_filters; // one per table

    QLineEdit* m_filter;
    QTabWidget* m_tabs;
    QTableView* m_colorView;
    QTableView* m_fontWeightView;
    QListView* m_pictureView;
    QPushButton* m_setColor;
    QSpinBox* m_transparency;
    QPushButton* m_setTransparency;
    QLabel* m_message;
    QColorDialog* m_colorDialog = nullptr;
    QFileDialog* m_paletteSaveDialog = nullptr;
    QFileDialog* m_paletteOpenDialog = nullptr;
    bool m_stale = true; // a theme came in while the window was hidden: read its maps when shown
};
