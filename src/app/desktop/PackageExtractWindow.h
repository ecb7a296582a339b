#pragma once
// The package extraction window (Tfunzipper): which package is being unpacked and which of its
// entries, while the packaged content reaches the user's folders.

#include <QWidget>

class QLabel;
class QProgressBar;

class Tfunzipper : public QWidget {
    Q_OBJECT
public:
    explicit Tfunzipper(QWidget* owner);

    // A package begins: its label ("Pattern", "CapsLib2020_6R"), the window shown.
    void startPackage(const QString& label);
    // An entry of the package: the bar at percent, the line as "3/10   20_Ellipse_11.pat".
    void OnZipProgressEvent(int percent, const QString& entryLine);
    // The package is done: the bar back to 0, "-/-", the window hidden.
    void finishPackage();

private:
    QLabel* Label_file;
    QProgressBar* ProgressBar1;
    QLabel* lb_progress;
};
