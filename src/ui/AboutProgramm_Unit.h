#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <memory>

namespace Ui {
class TChildForm_AboutProgramm;
}

// The About window: the program's name, version and purpose, the supported phones, the
// acknowledgements and the developers. The main window makes one instance when the user first asks
// for it and shows it modally, beside itself, as often as the user asks.
class TChildForm_AboutProgramm : public QDialog
{
    Q_OBJECT

public:
    explicit TChildForm_AboutProgramm(QWidget* parent = nullptr);
    ~TChildForm_AboutProgramm() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void Btn_CloseChildFormClick();

private:
    std::unique_ptr<Ui::TChildForm_AboutProgramm> m_ui;
};

// Where the About window's outer top-left corner goes: 10 pixels right of the main window's
// outer frame, top edges level. Nothing keeps it inside the screen.
[[nodiscard]] QPoint AboutWindowPosition(const QRect& mainFrameGeometry);

// Places the About window from the main window's position at this moment and shows it modally;
// returns when it is closed, by its button or its close box.
void ShowAboutBeside(TChildForm_AboutProgramm& about, const QWidget* mainWindow);
