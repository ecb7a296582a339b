/*
 * Runs modal Qt file dialogs and returns the first selected path, or an empty string when
 * cancelled or nothing is selected. AskFileToSave starts at name inside folder, and
 * AskOutputFolder accepts folders only.
 */
#include "output/ui/OutputDialogs.h"

#include <QDir>
#include <QFileDialog>

QString AskFileToSave(QWidget* parent, const QString& folder, const QString& name,
                      const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, QString(), QDir(folder).filePath(name), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString AskOutputFolder(QWidget* parent, const QString& caption, const QString& startFolder) {
    QFileDialog dialog(parent, caption, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
