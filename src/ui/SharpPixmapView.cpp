/*
 * Takes over a label's paint event and draws its pixmap with smoothing off, at the top left of the
 * contents; a label without a pixmap paints as usual.
 */
#include "ui/SharpPixmapView.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

class SharpPainter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        if (event->type() != QEvent::Paint || !label || label->pixmap().isNull())
            return false;
        QPainter painter(label);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(label->contentsRect().topLeft(), label->pixmap());
        // Stops the label's own painting, which would cover this picture.
        return true;
    }
};

} // namespace

void DrawWithSharpPixels(QLabel* label)
{
    label->installEventFilter(new SharpPainter(label));
}
