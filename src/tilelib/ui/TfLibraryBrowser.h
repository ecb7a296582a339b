#pragma once
// The library browser "Cap Library": the libraries by name, the labels and preview of the one
// clicked, and the way to a new library or to the editor of the clicked one.

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class TTilelib;

class TfLibraryBrowser : public QWidget {
    Q_OBJECT
public:
    // Libraries are listed from the packaged and the user's library folders; a clicked library is
    // loaded into lib.
    TfLibraryBrowser(QWidget* owner, TTilelib& lib, QString packagedLibraries,
                     QString userLibraries);

    // Fills the lists and shows the window.
    void present();
    // Fills both lists again (the selected library folder stays).
    void refreshLists();

    const QString& selectedFolder() const { return selectedFolder_; }
    const QStringList& folders() const { return folders_; }

signals:
    void newLibraryAsked();
    // "Manage" with a selected library that exists: it is loaded in the library object.
    void manageAsked();

private:
    void libraryClicked();
    void manage();

    TTilelib& lib_;
    QString packagedLibraries_;
    QString userLibraries_;
    QString selectedFolder_;
    QStringList folders_; // the hidden list: the library folders in the order of the names
    QListWidget* ListBox_libs;
    QLabel* Label_name;
    QLabel* Label_path;
    QLabel* Label_count;
    QLabel* Label_size;
    QLabel* Image_preview;
};
