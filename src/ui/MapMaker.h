#pragma once

#include "discover/Discovery.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QFileDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The map maker's window, "Мастер карт": the user chooses a few themes of a phone model that has no
// maps, sees the pictures found in them and the proposed colour and font-weight entries, writes a
// probe theme to learn on the phone which entry is which element, types the descriptions and saves
// the three maps into the user's maps folder, where the editor finds them at the next load.
class TMapMaker : public QDialog
{
    Q_OBJECT

public:
    explicit TMapMaker(QWidget* parent = nullptr);
    ~TMapMaker() override;

    // Analyses the themes as a choice in the dialogs does (tests and drops call it directly).
    void ChooseThemes(const QStringList& paths);

    // The table's columns.
    enum Column { NumberColumn, KindColumn, AddressColumn, ValuesColumn, ScoreColumn, DescriptionColumn, KeepColumn };
    // The role of the values column that holds each theme's colour (QColor) or flag (int), in order.
    static constexpr int ValuesRole = Qt::UserRole + 1;

private slots:
    void btn_ChooseThemesClick();
    void btn_ChooseThemeFolderClick();
    void btn_WriteProbeClick();
    void btn_SaveMapsClick();

private:
    void ShowDiscovery();
    [[nodiscard]] bool ConfirmReplaceMaps(const QStringList& existing);

    template <typename Signal, typename Handler> void Bind(QPushButton* button, Signal signal, Handler handler);

    QPushButton* m_chooseThemes = nullptr;
    QPushButton* m_chooseFolder = nullptr;
    QPushButton* m_writeProbe = nullptr;
    QPushButton* m_saveMaps = nullptr;
    QLabel* m_themes = nullptr;
    QLabel* m_summary = nullptr;
    QListWidget* m_pictures = nullptr;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QFileDialog* m_themesDialog = nullptr;
    QFileDialog* m_folderDialog = nullptr;
    QFileDialog* m_probeDialog = nullptr;

    QStringList m_paths;
    std::vector<QByteArray> m_themeBytes;
    std::optional<Discovery> m_discovery;
    // The table's rows: the pictures first, then the proposals, each in address order.
    struct Row
    {
        MapKind kind;
        qint64 address;
        PixelOrder order;
    };
    std::vector<Row> m_rows;
};
