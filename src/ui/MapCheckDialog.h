#pragma once

#include "maps/MapCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TMapCheckDialog;
}

// The map check's read-only window: for each map file, where it was found and what the reader makes of
// each of its lines. "Копировать" puts the whole report on the clipboard as text.
class TMapCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows report, which the window keeps.
    explicit TMapCheckDialog(MapCheckReport report, QWidget* parent = nullptr);
    ~TMapCheckDialog() override;

    [[nodiscard]] const MapCheckReport& Report() const { return m_report; }

private slots:
    void btn_CopyReportClick();

private:
    std::unique_ptr<Ui::TMapCheckDialog> m_ui;
    MapCheckReport m_report;
    MapCheckText m_text;
};
