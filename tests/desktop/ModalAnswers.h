#pragma once
// Answering the modal boxes and dialogs windows open, as a user would: each helper arms a timer
// that acts on the next modal window once it is shown.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace modal {

// Runs act on the next modal window once it is shown.
inline void whenShown(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp); // freed with the application if never needed
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(10);
}

// Presses button in the next message box and keeps its text in text.
inline void answerBox(QMessageBox::StandardButton button, QString* text = nullptr) {
    whenShown([button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        if (text) *text = box->text();
        box->button(button)->click();
    });
}

// Presses buttons in the next message boxes in turn and appends their texts to texts.
inline void answerBoxes(QList<QMessageBox::StandardButton> buttons, QStringList* texts) {
    if (buttons.isEmpty()) return;
    whenShown([buttons, texts](QWidget* modal) mutable {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        texts->append(box->text());
        const QMessageBox::StandardButton button = buttons.takeFirst();
        answerBoxes(buttons, texts); // the next box may open from within this one's answer
        box->button(button)->click();
    });
}

// Chooses file (with the name filter, if given) in the next file dialog. Several files are given
// as the dialog's name line takes them: each in double quotes, separated by a blank.
inline void answerFileDialog(const QString& file, const QString& filter = {}) {
    whenShown([file, filter](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (!filter.isEmpty()) dialog->selectNameFilter(filter);
        // The dialog leaves a file name line that has the focus as it is.
        if (auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            line->clearFocus();
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept(); // as the Save or Open button does
    });
}

} // namespace modal
