#pragma once
// The library windows as the main window uses them: its "Manage Lib" command opens the browser,
// from which the new-library window, the library editor and the image viewer are reached. They all
// work on the edited library; adding photographs runs as the program's long work.

#include "tilelib/ui/LibraryWork.h"

#include <QObject>

class QWidget;
class TfImageViewer;
class TfLibraryBrowser;
class TfLibraryEditor;
class TfNewLibrary;
class TTilelib;

// Where libraries are listed from and where new ones go.
struct LibraryRoots {
    QString packaged;
    QString user;
};

class LibraryWindows : public QObject {
    Q_OBJECT
public:
    // The windows are created owned by mainWindow, in the program's start-up order: the
    // new-library window and the browser, the image viewer, then the editor.
    LibraryWindows(TTilelib& edited, const LibraryRoots& roots, LibraryWork work,
                   QWidget* mainWindow);
    ~LibraryWindows() override;

    // "Manage Lib": the browser with its lists filled.
    void openBrowser();
    // Another part of the program changed the library folders (content was installed): the
    // browser's list is filled again.
    void librariesChangedElsewhere();

    TfLibraryBrowser& browser() const { return *browser_; }
    TfNewLibrary& newLibrary() const { return *newLibrary_; }
    TfLibraryEditor& editor() const { return *editor_; }
    TfImageViewer& viewer() const { return *viewer_; }

signals:
    // A library was created or saved: the lists of libraries elsewhere should be filled again.
    void librariesChanged();

private:
    // Children of the main window, deleted with this hub, which the main window creates earlier
    // and so deletes first.
    TfNewLibrary* newLibrary_;
    TfLibraryBrowser* browser_;
    TfImageViewer* viewer_;
    TfLibraryEditor* editor_;
};
