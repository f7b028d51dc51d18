#include "ui/LogoView.h"

#include <QPainter>
#include <QTimer>

void LogoView::paintEvent(QPaintEvent*)
{
    if (!m_loadQueued) {
        m_loadQueued = true;
        QTimer::singleShot(0, this, [this] { setPixmap(QPixmap(QStringLiteral(":/resources/logo.png"))); });
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap());
}
