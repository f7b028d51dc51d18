#include "ui/LabelAutoSize.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace {

// A label's text change asks its parent for a new layout (the labels here are placed by hand, so
// no layout takes that request); a hidden parent is asked nothing, so showing it fits again. A label
// hidden within its window (on a tab page not shown) is fitted when it is shown: measuring it sooner
// would load the glyphs of its text before the first frame, which does not draw it.
class LabelSizer : public QObject
{
public:
    LabelSizer(QWidget* window, QList<QLabel*> labels)
        : QObject(window)
        , m_labels(std::move(labels))
    {
        QSet<QWidget*> parents;
        for (QLabel* label : m_labels) {
            label->installEventFilter(this);
            if (QWidget* parent = label->parentWidget(); parent && !parents.contains(parent)) {
                parents.insert(parent);
                parent->installEventFilter(this);
            }
            Fit(label);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
            for (QLabel* label : m_labels) {
                if (label == watched || label->parent() == watched)
                    Fit(label);
            }
            break;
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
            if (auto* label = qobject_cast<QLabel*>(watched))
                Fit(label);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void Fit(QLabel* label)
    {
        if (!label->isVisibleTo(label->window()))
            return;
        const QMargins margins = label->contentsMargins();
        const int textWidth = label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width();
        const int width =
            std::max(label->sizeHint().width(), textWidth + margins.left() + margins.right() + 2 * label->margin());
        if (width != label->width())
            label->resize(width, label->height());
    }

    QList<QLabel*> m_labels;
};

} // namespace

void SizeLabelsToText(QWidget* window)
{
    QList<QLabel*> labels;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("lbl_")))
            labels << label;
    }
    new LabelSizer(window, std::move(labels));
}
