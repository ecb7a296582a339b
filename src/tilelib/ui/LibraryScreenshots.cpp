/*
 * Each stage is a lambda that drives the real windows through their own slots and child widgets,
 * found by object name. Nothing is faked, so a stage shows what a user's clicks would show. A
 * missing child or an empty list skips that step quietly and still returns the window.
 */
#include "tilelib/ui/LibraryScreenshots.h"

#include "tilelib/ui/LibraryWindows.h"
#include "tilelib/ui/TfImageViewer.h"
#include "tilelib/ui/TfLibraryBrowser.h"
#include "tilelib/ui/TfLibraryEditor.h"
#include "tilelib/ui/TfNewLibrary.h"

#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Clicks row of the list named name in window, if it has that row.
void clickRow(QWidget* window, const char* name, int row) {
    auto* list = window->findChild<QListWidget*>(QLatin1String(name));
    // A missing list or too few rows leaves the window as it is, with nothing clicked.
    if (!list || list->count() <= row) return;
    list->setCurrentRow(row);
    // setCurrentRow alone does not emit itemClicked, so the signal is emitted by hand to run the
    // window's click handling.
    emit list->itemClicked(list->item(row));
}

} // namespace

std::vector<LibraryWindowStage> LibraryWindowStages(LibraryWindows& windows) {
    return {
        {QStringLiteral("TfLibraryBrowser"),
         [&windows]() -> QWidget* {
             windows.openBrowser();
             clickRow(&windows.browser(), "ListBox_libs", 0);
             return &windows.browser();
         }},
        {QStringLiteral("TfNewLibrary"),
         [&windows]() -> QWidget* {
             windows.newLibrary().present();
             return &windows.newLibrary();
         }},
        {QStringLiteral("TfLibraryEditor"),
         [&windows]() -> QWidget* {
             windows.editor().present();
             // Clicking the colour range button makes the editor show its colour range as well.
             if (auto* range =
                     windows.editor().findChild<QPushButton*>(QStringLiteral("Button_colorrange")))
                 range->click();
             return &windows.editor();
         }},
        {QStringLiteral("TfImageViewer"),
         [&windows]() -> QWidget* {
             // The editor is shown only for the row click, which is relied on to put the viewer on
             // the first tile. It is hidden again so that only the viewer is left for the shot.
             windows.editor().show();
             clickRow(&windows.editor(), "ListBox_tiles", 0);
             windows.editor().hide();
             return &windows.viewer();
         }},
        {QStringLiteral("TfLibraryEditor-stock"),
         [&windows]() -> QWidget* {
             // A count typed for the second tile: the lines show the caps owned, nothing is saved.
             TfLibraryEditor& editor = windows.editor();
             editor.present();
             auto* list = editor.findChild<QListWidget*>(QStringLiteral("ListBox_tiles"));
             auto* owned = editor.findChild<QSpinBox*>(QStringLiteral("SpinBox_owned"));
             if (list && owned && list->count() > 1) {
                 list->setCurrentRow(1);
                 // The count goes into the spin box only and is never saved, as the header
                 // promises.
                 owned->setValue(24);
             }
             return &editor;
         }},
    };
}
