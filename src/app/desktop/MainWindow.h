#pragma once
// The main window (TForm1): the mosaic in a scrollable view, the commands on six tab pages and in
// the menu, opening and saving projects. It is created first and lives for the whole run;
// closing it ends the program.
//
// Long work (opening, drawing, saving, unpacking) runs on its BackgroundWork; meanwhile every
// command that reads or changes the project or a library is disabled. Windows of other modules
// join through setCommandWindow (and setWizard for "New"); their commands stay disabled until
// then, so no command opens a window that does not exist yet.

#include "app/shell/DesktopSettings.h"
#include "app/shell/MainCommands.h"
#include "app/shell/MainWindowState.h"
#include "app/startup/AppFolders.h"
#include "base/BackgroundWork.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class MainView;
class ProjectWizardPort;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QTabWidget;
class QTimer;
class Tfabout;
class Tfdebug;
class Tfoverview;
class TfSaveProject;
class Tfstartscreen;
class Tfunzipper;
struct MosaicScore;
struct OpenedView;
struct Session;

// The windows only the main window opens, created after it in start-up order.
struct MainWindowParts {
    TfSaveProject* saveProject = nullptr;
    Tfabout* about = nullptr;
    Tfstartscreen* startScreen = nullptr;
    Tfdebug* debug = nullptr;
    Tfunzipper* unzipper = nullptr;
    Tfoverview* monitor = nullptr;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Session& session, AppFolders folders, WebAddresses web);
    ~TForm1() override;

    void attachParts(const MainWindowParts& parts);
    const MainWindowParts& parts() const { return parts_; }

    // Connects a command whose window belongs to another module; show fills and shows it.
    void setCommandWindow(MainCommand command, std::function<void()> show);
    // Connects the project wizard: "New" shows it, the first showing gives it its first picture.
    void setWizard(ProjectWizardPort* wizard);
    // A project named on the command line, opened on the first showing instead of giving the
    // wizard a picture.
    void setCommandLineProject(const QString& projectFile);

    // The open-project flow: the monitor window shows the progress while the project is read and
    // drawn on the worker thread. False when long work runs already.
    bool OpenProject(const QString& projectFile);
    // Writes the project folder on the worker thread (what "Save Mosaic" asks for).
    bool SaveProjectTo(const QString& folder);
    // Draws view mode m into the view on the worker thread. The heat map shows its legend under
    // the view.
    bool ShowViewMode(int mode);
    // The wizard made a new mosaic into the session and scored it on the worker thread: the view
    // shows it in the final mode, the status bar its mean differences as shown and as built.
    // No scores when the run was stopped before they were made.
    void showCreatedMosaic(const std::optional<MosaicScore>& score);
    // Another window drew the view in mode (the grout colour's redraw): the legend follows.
    void viewDrawnElsewhere(int mode);
    // The cells or the grout changed after the scores were shown: they no longer apply.
    void dropScore();
    // The same, and they are worked out again on the worker thread once the edits pause (the
    // status bar says so meanwhile).
    void scoreAgain();
    // The project has changes that are not saved (a creation, a new rendering, edits, the grout):
    // the title shows "*" and the project is not closed or replaced without asking.
    void setProjectModified(bool modified);
    // Makes the overview thumbnail from the view and hands it to the monitor window.
    void MakeMainThumbnail();
    // The tile picker works on the cell with this outline (logical units of the drawing): the view
    // outlines it and scrolls it into sight. Empty: no outline.
    void showPickedCell(const QRectF& outline);
    // Another window set the tile number text height: the "ID Text Height" box shows it.
    void setIdTextHeight(float height);
    // Runs a command as its button or menu entry does.
    void runCommand(MainCommand command);

    // Runs job on the worker thread with the commands that use the project disabled meanwhile.
    // listener (default: the status bar's progress bar) hears its progress; done runs when it has
    // ended, after which a failure is shown in an error box. False while other work runs.
    bool runLongWork(BackgroundWork::Job job, BackgroundWork::Listener listener,
                     std::function<void(const IoResult&)> done);

    bool busy() const { return work_.busy(); }
    BackgroundWork& work() { return work_; }
    Session& session() { return session_; }
    const AppFolders& folders() const { return folders_; }
    MainView* view() const { return Image1; }
    QProgressBar* progressBar() const { return ProgressBar_mainform; }
    // Device pixels per logical pixel of the view (mainformScreenScale).
    double mainformScreenScale() const;

    // Select and pen mode, set by the tile picker and the tile pen; a click on the view goes to
    // pickCell (select mode) or paintCell (pen mode).
    EditModes editModes;
    void setCellClickHandlers(std::function<void(int x, int y)> pickCell,
                              std::function<void(int x, int y, int tile)> paintCell);
    // Asked before the project is replaced (New, Open, a dropped project) or the program is
    // closed; false keeps the project and stops what was asked.
    void setProjectReleaseCheck(std::function<bool()> mayRelease);
    // Asks that check for work of another window that replaces the project's cells.
    bool mayReleaseProject() const { return !mayReleaseProject_ || mayReleaseProject_(); }

signals:
    // The first showing has unpacked the content, shown the start screen and started opening
    // the command-line project or given the wizard its first picture.
    void firstShowingDone();
    // A long job has ended and its result has been shown.
    void workDone(bool ok);
    // An opened project is in the session and in the view (in the final mode).
    void projectReplaced();
    // The session's project was written into its folder.
    void projectWritten();
    // The view shows the project in view mode mode.
    void viewModeShown(int mode);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Layout (MainWindow.cpp).
    QWidget* buildToolStrip();
    QWidget* buildPage(const QString& title);
    QAbstractButton* addButton(QWidget* page, MainCommand command, const char* name,
                               const QString& text, int icon);
    QAction* addMenuEntry(QMenu* menu, MainCommand command, const char* name, const QString& text);
    void buildMenu();
    void addShortcuts();

    // Commands (MainWindowCommands.cpp).
    void updateCommands();
    void showTileNumbers(int mode);
    // The view mode buttons: one group of checkable buttons, the shown mode's checked.
    void groupViewModeButtons();
    void markViewMode(int mode);
    void savePicture();
    void setScalePosition(double position);
    double scalePosition() const;
    // "Fit to Window": the zoom at which the whole drawing shows in the scroll box.
    void fitToWindow();
    void viewPressed(QPointF point);
    void fillRecentMenu();

    // Projects and start-up (MainWindowProject.cpp).
    void firstShowing();
    void contentDelivered(const IoResult& result);
    void projectOpened(const QString& projectFile, const OpenedView& view, const IoResult& result);
    void projectSaved(const QString& folder, const IoResult& result);
    void projectChanged(const QString& projectFile);

    // Scores and the heat map's legend (MainWindowScore.cpp).
    QWidget* buildLegend();
    void startScoring();
    void showScore(const MosaicScore& score);
    void showLegendFor(int mode);

    Session& session_;
    AppFolders folders_;
    WebAddresses web_;
    MainWindowParts parts_;
    BackgroundWork work_;
    ProjectWizardPort* wizard_ = nullptr;

    std::multimap<MainCommand, QAction*> actions_;
    std::multimap<MainCommand, QAbstractButton*> buttons_;
    std::map<MainCommand, std::function<void()>> hosted_;
    std::function<void(int, int)> pickCell_;
    std::function<void(int, int, int)> paintCell_;
    std::function<bool()> mayReleaseProject_;

    bool firstShown_ = false;
    bool firstPictureDone_ = false;
    QString commandLineProject_;

    QTabWidget* TabControl1;
    QSlider* TrackBar1;
    QLabel* Label_mainscale;
    QScrollArea* scrollBox_;
    MainView* Image1;
    QProgressBar* ProgressBar_mainform;
    QPushButton* Button_cancelWork;
    QLabel* Label_score;
    QTimer* scoreTimer_;
    bool scorePending_ = false;
    QLabel* Image_heatLegend;
    QLineEdit* Edit_IDheight;
    QMenu* recentMenu_;
    QMenu* viewMenu_;
    QButtonGroup* viewModeButtons_;
};
