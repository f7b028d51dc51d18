#pragma once

// Answers the real modal boxes and dialogs that a handler opens, while its modal loop runs.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace ModalDriverDetail {
struct Script
{
    std::deque<std::function<void(QWidget*)>> actions;
    QPointer<QWidget> lastHandled;
    QTimer timer;
};

inline Script& TheScript()
{
    static Script* script = [] {
        auto* created = new Script;
        created->timer.setInterval(5);
        QObject::connect(&created->timer, &QTimer::timeout, [created] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == created->lastHandled || created->actions.empty())
                return;
            auto action = std::move(created->actions.front());
            created->actions.pop_front();
            created->lastHandled = modal;
            if (created->actions.empty())
                created->timer.stop();
            action(modal);
            // Closed by its action: when the same dialog comes up again, that is a new showing.
            if (created->lastHandled && !created->lastHandled->isVisible())
                created->lastHandled = nullptr;
        });
        return created;
    }();
    return *script;
}
} // namespace ModalDriverDetail

// Queues an action for the next modal widget that comes up, in the order queued: each action
// gets a widget of its own. The action must close the widget, or the handler never returns.
inline void WhenModal(std::function<void(QWidget*)> action)
{
    ModalDriverDetail::Script& script = ModalDriverDetail::TheScript();
    if (!QApplication::activeModalWidget())
        script.lastHandled = nullptr; // it has closed: a dialog kept by its window may come up again
    script.actions.push_back(std::move(action));
    script.timer.start();
}

// Whether every queued action has run.
inline bool ModalScriptDone()
{
    return ModalDriverDetail::TheScript().actions.empty();
}

inline void ModalScriptReset()
{
    ModalDriverDetail::Script& script = ModalDriverDetail::TheScript();
    script.actions.clear();
    script.timer.stop();
}

// For a test's cleanup(): every queued dialog answer was used; the queue is emptied for the next test.
inline void CheckModalScriptUsed()
{
    const bool done = ModalScriptDone();
    ModalScriptReset();
    QVERIFY2(done, "a queued dialog answer was not used");
}

struct SeenBox
{
    QString objectName;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Presses the given button of the next message box and records what it showed.
inline void AnswerBox(SeenBox* seen, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    WhenModal([seen, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        if (seen)
            *seen = {box->objectName(), box->windowTitle(), box->text(), box->icon()};
        box->button(button)->click();
    });
}

// Types a path into the next file dialog and accepts it; an empty path cancels the dialog.
inline void AnswerFileDialog(const QString& path, QString* filterShown = nullptr, QString* objectName = nullptr)
{
    WhenModal([path, filterShown, objectName](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        if (filterShown)
            *filterShown = dialog->nameFilters().join(QStringLiteral(";;"));
        if (objectName)
            *objectName = dialog->objectName();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // A file the dialog's list still shows picked from its last use wins over a typed name, and
        // typing replaces the pick only while the name field has the focus, which it lacks offscreen.
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
            if (view->selectionModel())
                view->selectionModel()->clear();
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        QMetaObject::invokeMethod(dialog, "accept"); // as the dialog's own button does
    });
}
