#pragma once
// The new-library window "Create New Image Lib": a name, a folder that follows the name, the tile
// size with the pixel size it gives, and the checks before the library is created.

#include "tilelib/TileLibBuild.h"

#include <QWidget>

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class TTilelib;

class TfNewLibrary : public QWidget {
    Q_OBJECT
public:
    // Libraries are created in lib; the default folder lies in userLibraries.
    TfNewLibrary(QWidget* owner, TTilelib& lib, QString userLibraries);

    // The name "Cap Lib" with its default folder and the size label, shown.
    void present();

    // The tile size as the window shows it now.
    const TileSizeSettings& size() const { return size_; }

signals:
    // A library was created in folder and loaded into the library object.
    void libraryCreated(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameReleased();
    void selectFolder();
    void sizeChanged();
    void accept();

    TTilelib& lib_;
    QString userLibraries_;
    TileSizeSettings size_;
    QLineEdit* Edit_name;
    QLineEdit* Edit_folder;
    QDoubleSpinBox* SpinBox_width;
    QDoubleSpinBox* SpinBox_height;
    QDoubleSpinBox* SpinBox_dpi;
    QButtonGroup* units_;
    QLabel* Label_size;
};
