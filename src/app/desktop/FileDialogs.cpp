/*
 * Shows Qt file and folder dialogs that each open in a folder remembered for their kind and store
 * the folder of whatever the user accepts. Each asker sets up a QFileDialog and hands it to
 * runDialog. runDialog runs it modally and records the first selected path under the same
 * DialogFolder it was opened with, so the next dialog of that kind starts there. The open dialogs
 * then keep only paths that are existing files. The save dialog adds the extension of the chosen
 * filter through WithDefaultExtension.
 */
#include "app/desktop/FileDialogs.h"

#include "app/shell/FileFilters.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// A cancel or an empty selection returns an empty string and stores nothing, so only an accepted
// choice moves the remembered folder for this kind.
QString runDialog(QFileDialog& dialog, DialogFolder folder) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().first();
    DesktopSettings::rememberFolder(folder, chosen);
    return chosen;
}

// An existing file to open, or empty when cancelled.
QString askFileToOpen(QWidget* parent, DialogFolder folder, const QString& filters,
                      const QString& startFolder) {
    QFileDialog dialog(parent, QString(), DesktopSettings::lastFolder(folder, startFolder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(DialogFilters(filters));
    const QString chosen = runDialog(dialog, folder);
    // Checks ExistingFile's rule again after the dialog has closed; an empty path from a cancel
    // fails isFile, so the result stays empty.
    return QFileInfo(chosen).isFile() ? chosen : QString();
}

} // namespace

QString AskProjectToOpen(QWidget* parent, const QString& startFolder) {
    return askFileToOpen(parent, DialogFolder::OpenProject, DialogTexts::ProjectFilter,
                         startFolder);
}

QString AskPictureToOpen(QWidget* parent, const QString& startFolder) {
    return askFileToOpen(parent, DialogFolder::OpenPicture, DialogTexts::SourcePictureFilter,
                         startFolder);
}

QString AskPictureToSave(QWidget* parent, const SavePictureDialog& request,
                         const QString& startFolder) {
    const QString folder = DesktopSettings::lastFolder(request.folder, startFolder);
    QFileDialog dialog(parent, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(DialogFilters(request.filters));
    if (!request.defaultName.isEmpty()) dialog.selectFile(request.defaultName);
    const QString chosen = runDialog(dialog, request.folder);
    // selectedNameFilter is read after the dialog has closed, so the extension follows the filter
    // the user last picked, not the first in the list.
    return WithDefaultExtension(chosen, dialog.selectedNameFilter(), request.defaultExtension);
}

QString AskFolder(QWidget* parent, const QString& caption, const QString& startFolder) {
    QFileDialog dialog(parent, caption,
                       DesktopSettings::lastFolder(DialogFolder::ProjectFolder, startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runDialog(dialog, DialogFolder::ProjectFolder);
}
