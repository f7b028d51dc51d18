#pragma once

// Finds the captions a window cannot show whole: the text of every label, check box, radio
// button, push button, group box title and tab, measured in the control's own font against the
// room its style gives the text, and that room cut to what the parents let show.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

namespace CaptionFitDetail {

// The part of a rectangle of the widget (in its own coordinates) that its parents let show.
inline QRect ShownPart(const QWidget* widget, QRect rect)
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        rect = rect.intersected(w->rect());
        rect.translate(w->pos());
    }
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        rect.translate(-w->pos());
    return rect;
}

inline QSize TextSize(const QFontMetrics& metrics, const QString& text)
{
    return metrics.size(Qt::TextShowMnemonic, text);
}

inline QString Describe(const QWidget* widget, const QString& text, QSize needed, QRect room)
{
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(widget->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

inline void Check(QStringList& cut, const QWidget* widget, const QString& text, QSize needed, QRect room)
{
    const QRect shown = ShownPart(widget, room);
    if (needed.width() > shown.width() || needed.height() > shown.height())
        cut << Describe(widget, text, needed, shown);
}

inline void CheckLabel(QStringList& cut, const QLabel* label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    QSize needed;
    if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        needed = document.size().toSize();
    } else {
        needed = TextSize(label->fontMetrics(), label->text());
    }
    const int margin = label->margin();
    Check(cut, label, label->text(), needed, label->contentsRect().adjusted(margin, margin, -margin, -margin));
}

inline void CheckButton(QStringList& cut, const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    // The style draws the caption centred in this rectangle, inside the frame.
    const QRect room = button->style()->subElementRect(contents, &option, button);
    QSize needed = TextSize(button->fontMetrics(), button->text());
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    Check(cut, button, button->text(), needed, room);
}

inline void CheckGroupBox(QStringList& cut, const QGroupBox* box)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The label rectangle is made to the text's size; what matters is whether the box shows it.
    const QSize needed = TextSize(box->fontMetrics(), box->title());
    Check(cut, box, box->title(), needed, label.intersected(box->rect()));
}

inline void CheckTabs(QStringList& cut, const QTabBar* bar)
{
    for (int index = 0; index < bar->count(); ++index) {
        QStyleOptionTab option;
        option.initFrom(bar);
        option.rect = bar->tabRect(index);
        option.text = bar->tabText(index);
        option.shape = bar->shape();
        option.documentMode = bar->documentMode();
        QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
        const QSize needed = TextSize(bar->fontMetrics(), bar->tabText(index));
        Check(cut, bar, bar->tabText(index), needed, room);
    }
}

inline void CheckWidget(QStringList& cut, const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        CheckLabel(cut, label);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        CheckButton(cut, button);
    else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        CheckGroupBox(cut, box);
    else if (const auto* bar = qobject_cast<const QTabBar*>(widget))
        CheckTabs(cut, bar);
}

} // namespace CaptionFitDetail

// One line for each caption of the window that is not shown whole, naming the control, its text,
// the size the text needs and the room it has. Every page of a tab widget is shown once first, so
// that hidden pages have their size too; the page that was shown is put back.
inline QStringList CutCaptions(QWidget* window)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::sendPostedEvents();
        }
        tabs->setCurrentIndex(shown);
    }
    QCoreApplication::sendPostedEvents();
    QStringList cut;
    CaptionFitDetail::CheckWidget(cut, window);
    for (const QWidget* widget : window->findChildren<QWidget*>())
        CaptionFitDetail::CheckWidget(cut, widget);
    return cut;
}
