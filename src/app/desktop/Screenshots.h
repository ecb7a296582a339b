#pragma once
// `verlanto screenshots --out FOLDER`: every window of the desktop program in a typical state,
// one PNG each, named by the window's class. The program runs in a fresh temporary home folder,
// so the user's own folders and settings are left alone.

#include "app/shell/MainCommands.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;
class TForm1;

class ScreenshotTour {
public:
    explicit ScreenshotTour(QString outFolder);

    // A window pictured once the main window shows the sample project: stage puts it into its
    // typical state and returns it; it is hidden again after the picture unless it is the main
    // window.
    void add(const QString& name, std::function<QWidget*()> stage);

    // Writes window as it looks now into name + ".png"; false (after a line on standard error)
    // when the file cannot be written.
    bool capture(QWidget* window, const QString& name);

    // Stages and pictures every added window in the order they were added.
    bool captureAll(const QWidget* mainWindow);

    const QStringList& written() const { return written_; }

private:
    QString outFolder_;
    std::vector<std::pair<QString, std::function<QWidget*()>>> stages_;
    QStringList written_;
};

// Stages the main window for the tour: its mosaic's scores in the status bar and the mosaic shown
// by the view command of its "View" page.
void StageViewMode(TForm1& main, MainCommand view);

int RunScreenshots(int argc, char* argv[]);
