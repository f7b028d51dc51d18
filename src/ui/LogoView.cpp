/*
 * Paints the stored pixmap and, when it is missing or of another density than the screen, queues
 * one Render through the event loop, whose setPixmap brings the next repaint.
 */
#include "ui/LogoView.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

static constexpr QSize LogoSize(550, 150);

void LogoView::paintEvent(QPaintEvent*)
{
    const bool current = !pixmap().isNull() && pixmap().devicePixelRatio() == devicePixelRatioF();
    // The flag keeps paints that come before Render has run from queuing it again.
    if (!current && !m_renderQueued) {
        m_renderQueued = true;
        QTimer::singleShot(0, this, [this] { Render(); });
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap());
}

void LogoView::Render()
{
    m_renderQueued = false;
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2 this is 1100x300 pixels, still shown as 550x150.
    QImage image(LogoSize * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/resources/logo.svg"));
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    setPixmap(QPixmap::fromImage(std::move(image)));
}
