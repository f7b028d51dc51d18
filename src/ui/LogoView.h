#pragma once

#include <QLabel>
#include <QPainter>

// The logo keeps its colours while the tabs around it wait, disabled, for the first theme.
class LogoView : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, pixmap());
    }
};
