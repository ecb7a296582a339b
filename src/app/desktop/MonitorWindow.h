#pragma once
// The monitor window (Tfoverview): the progress of opening a project and the overview thumbnail
// of the main view once it is drawn.

#include <QWidget>

class FitPicture;
class QLabel;
class QProgressBar;

class Tfoverview : public QWidget {
    Q_OBJECT
public:
    explicit Tfoverview(QWidget* owner);

    // Shows the window for a project being opened: the label back to "Progress", the bar at 0.
    void startOpening();
    QProgressBar* progressBar() const { return Overview_pbar1; }

    // The thumbnail is done: "Draw Done", the picture, the bar back at 0.
    void showThumbnail(const QImage& thumbnail);

signals:
    // "RePaint": the thumbnail should be made again from the main view.
    void repaintRequested();

private:
    void savePicture();

    QLabel* LB_Progress;
    QProgressBar* Overview_pbar1;
    FitPicture* Img_overview;
};
