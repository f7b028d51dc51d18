#pragma once

#include <QLabel>

// The logo on the first tab, drawn from its SVG at the screen's pixel density, so it stays sharp
// at any scale. It is drawn once the window has first been painted, so that it does not hold up
// the window's first appearance, and again when the window moves to a screen of another density;
// it keeps its colours while the tabs around it wait, disabled, for the first theme.
class LogoView : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Render();

    bool m_renderQueued = false;
};
