#pragma once

#include <QLabel>

// The logo on the first tab. Its picture is read once the window has first been painted, so that
// decoding it does not hold up the window's first appearance; and it keeps its colours while the
// tabs around it wait, disabled, for the first theme.
class LogoView : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_loadQueued = false;
};
