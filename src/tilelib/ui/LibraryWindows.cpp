/*
 * Creates the four library windows and wires their signals together, so no window needs to know
 * the others. The browser leads to the new-library window and the editor. A new library opens the
 * editor. Opening a tile in the editor opens the viewer, and a crop there refills the editor's
 * list. Creating or saving a library refreshes the browser and emits librariesChanged.
 */
#include "tilelib/ui/LibraryWindows.h"

#include "tilelib/ui/TfImageViewer.h"
#include "tilelib/ui/TfLibraryBrowser.h"
#include "tilelib/ui/TfLibraryEditor.h"
#include "tilelib/ui/TfNewLibrary.h"

#include <QWidget>

LibraryWindows::LibraryWindows(TTilelib& edited, const LibraryRoots& roots, LibraryWork work,
                               QWidget* mainWindow)
    : QObject(mainWindow), newLibrary_(new TfNewLibrary(mainWindow, edited, roots.user)),
      browser_(new TfLibraryBrowser(mainWindow, edited, roots.packaged, roots.user)),
      viewer_(new TfImageViewer(mainWindow, edited)),
      editor_(new TfLibraryEditor(mainWindow, edited, std::move(work))) {
    // The browser is hidden once the new-library window is up, so only one of the two is on
    // screen.
    connect(browser_, &TfLibraryBrowser::newLibraryAsked, this, [this] {
        newLibrary_->present();
        browser_->hide();
    });
    connect(browser_, &TfLibraryBrowser::manageAsked, editor_, &TfLibraryEditor::present);
    // After creation the editor opens on the library, and both the browser and other listeners see
    // the new one.
    connect(newLibrary_, &TfNewLibrary::libraryCreated, this, [this] {
        editor_->present();
        browser_->refreshLists();
        emit librariesChanged();
    });
    connect(editor_, &TfLibraryEditor::tileOpened, viewer_, &TfImageViewer::present);
    connect(editor_, &TfLibraryEditor::librarySaved, this, [this] {
        browser_->refreshLists();
        emit librariesChanged();
    });
    connect(viewer_, &TfImageViewer::tileCropped, editor_, &TfLibraryEditor::fillList);
}

// The windows are children of the main window; they go before this hub does, since they refer to
// the library it was given.
LibraryWindows::~LibraryWindows() {
    // Deleted in the reverse order of creation.
    delete editor_;
    delete viewer_;
    delete browser_;
    delete newLibrary_;
}

void LibraryWindows::openBrowser() {
    browser_->present();
}

void LibraryWindows::librariesChangedElsewhere() {
    browser_->refreshLists();
}
