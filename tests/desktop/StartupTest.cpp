// The desktop's start: the windows and their layout, the first showing with the extraction
// window and the start screen, the command-line project, the wizard's first picture, and the
// commands that wait for windows of later modules or for a drawn project.

#include "DesktopFixture.h"

#include "app/desktop/AboutWindow.h"
#include "app/desktop/DebugWindow.h"
#include "app/desktop/MainView.h"
#include "app/desktop/MonitorWindow.h"
#include "app/desktop/PackageExtractWindow.h"
#include "app/desktop/ProjectWizardPort.h"
#include "app/desktop/SaveProjectWindow.h"
#include "app/desktop/StartScreen.h"
#include "app/shell/MainCommands.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A stand-in for the project wizard that records what the main window asks of it.
class RecordingWizard : public ProjectWizardPort {
public:
    // Ready only after NPA_Init has run, so the main window can tell a prepared wizard from an
    // unprepared one.
    bool isReady() const override { return ready; }
    void NPA_Init() override {
        ready = true;
        // Counts preparations, so the tests can check that the wizard is prepared exactly once.
        ++inits;
    }
    // Keeps every picture in order, so the tests can check how many were handed over and what they
    // were.
    void loadFirstPicture(const QString& picture) override { pictures << picture; }
    // Keeps the last owner that was asked to show the wizard.
    void showOwnedBy(QWidget* owner) override { shownBy = owner; }

    bool ready = false;
    int inits = 0;
    QStringList pictures;
    QWidget* shownBy = nullptr;
};

// Records the addresses handed to the system's opener.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Registered by the string "open" in setUrlHandler, so this slot's name must stay as it is.
    void open(const QUrl& url) { urls << url; }
};

class StartupTest : public DesktopFixture {};

} // namespace

// Checks the main window before it is shown: title, width, tab order, button and menu texts,
// shortcuts, and the size, title and parent of each subwindow.
TEST_F(StartupTest, TheMainWindowIsLaidOutWithItsPagesMenuAndShortcuts) {
    // Not shown yet: the title with the place of the modified mark, which is off.
    EXPECT_EQ(main().windowTitle(), "Verlanto Standard V20.2[*]");
    EXPECT_FALSE(main().isWindowModified());
    EXPECT_EQ(main().width(), 1049);
    auto* tabs = child<QTabWidget>(&main(), "TabControl1");
    QStringList pages;
    // Tab texts are collected in tab order, so a reordered page fails the comparison.
    for (int i = 0; i < tabs->count(); ++i) pages << tabs->tabText(i);
    EXPECT_EQ(pages, QStringList({"Project", "View", "Edit", "Manual Assemble", "Robotic Assemble",
                                  "Project Info"}));
    struct Control {
        const char* name;
        const char* text;
    };
    const Control buttons[] = {
        {"Button_Newprj", "New"},
        {"Button_openprj", "Open"},
        {"Button_saveprj", "Save"},
        {"Button_savepic", "Save Pic"},
        {"Button_help", "Help"},
        {"Button_tilelib", "Manage Lib"},
        {"Button2_tilepic", "Tile Pic"},
        {"Button2_tilecolor", "Tile Color"},
        {"Button2_srccolor", "Source Color"},
        {"Button2_tileid", "Tile ID with Color"},
        {"Button_tileidnocl", "Tile ID no Color"},
        {"Button_overview", "Show Overview"},
        {"Button_tileedit", "Select"},
        {"Button_tilepen", "Pen"},
        {"Button_groutcolor", "Grout Color"},
        {"bttilecount", "Tile Statistics"},
        {"bt_WorkPlan", "Work Plan"},
        {"Button_poscard", "Pos Card"},
        {"bt_robotcode", "Control Code Generator"},
        {"Button_pinfo", "Project Info"},
        {"Button_showPrjFolder", "Show Project Folder"},
    };
    for (const Control& c : buttons)
        EXPECT_EQ(child<QToolButton>(&main(), c.name)->text(), c.text) << c.name;
    struct Entry {
        const char* name;
        const char* text;
        QKeySequence keys;
    };
    // An empty key sequence means the entry must have no shortcut at all.
    const Entry entries[] = {
        {"MI_new", "&New Mosaic", QKeySequence("Ctrl+N")},
        {"mi_openproject", "&Open Project", QKeySequence("Ctrl+O")},
        {"MI_savePrj", "&Save Project", QKeySequence("Ctrl+S")},
        {"MI_savepic", "Save &Picture", QKeySequence("Ctrl+Shift+S")},
        {"MenuItem2", "E&xit", QKeySequence("Ctrl+Q")},
        {"MenuItem_managelib", "&Manage Lib", {}},
        {"MenuItem22", "&Website Home && Online Help", {}},
        {"MenuItem23", "&About", {}},
        {"MI_help", "&Help", QKeySequence("F1")},
        {"act_zoomreset", "&Actual Size", QKeySequence("Ctrl+0")},
        {"act_zoomout", "Zoom &Out", QKeySequence("Ctrl+-")},
        {"act_zoomin", "Zoom &In", QKeySequence("Ctrl++")},
        {"act_zoomfit", "&Fit to Window", QKeySequence("Ctrl+Shift+F")},
    };
    for (const Entry& e : entries) {
        auto* action = child<QAction>(&main(), e.name);
        EXPECT_EQ(action->text(), e.text) << e.name;
        EXPECT_EQ(action->shortcut(), e.keys) << e.name;
    }
    QStringList menus;
    // The top-level menus must appear in this order.
    for (QAction* menu : main().menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&Mosaic Project", "&Edit", "&View", "&Cap Library", "&Help"}));
    // The ID height field starts at "18".
    EXPECT_EQ(child<QLineEdit>(&main(), "Edit_IDheight")->text(), "18");
    EXPECT_EQ(main().statusBar()->height(), 20);
    EXPECT_NE(main().statusBar()->findChild<QProgressBar*>("ProgressBar_mainform"), nullptr);

    struct Window {
        QWidget* window;
        const char* caption;
        QSize size;
    };
    const MainWindowParts& parts = main().parts();
    const Window windows[] = {
        {parts.saveProject, "Save Mosaic Project", {489, 160}},
        {parts.monitor, "Monitor", {640, 480}},
        {parts.about, "About", {354, 371}},
        {parts.startScreen, "Verlanto", {876, 505}},
        {parts.unzipper, "Package Extract", {369, 93}},
        {parts.debug, "DEBUG", {480, 360}},
    };
    // Each subwindow has its fixed title and size and is parented to the main window.
    for (const Window& w : windows) {
        EXPECT_EQ(w.window->windowTitle(), w.caption);
        EXPECT_EQ(w.window->size(), w.size) << w.caption;
        EXPECT_EQ(w.window->parentWidget(), &main()) << w.caption;
    }
    // Only these three windows are checked for staying on top.
    EXPECT_TRUE(parts.monitor->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(parts.startScreen->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(parts.about->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(StartupTest, TheFirstShowingShowsTheStartScreenAndGivesTheWizardAPicture) {
    RecordingWizard wizard;
    // Set before the first showing, because that showing prepares the wizard and hands it its
    // first picture.
    main().setWizard(&wizard);
    showMain();
    EXPECT_TRUE(main().parts().startScreen->isVisible());
    EXPECT_EQ(wizard.inits, 1);
    ASSERT_EQ(wizard.pictures.size(), 1);
    // The first picture is one of three resources, ":/pngimage_1" to ":/pngimage_3".
    EXPECT_TRUE(QRegularExpression("^:/pngimage_[123]$").match(wizard.pictures[0]).hasMatch());
    QStringList texts;
    for (QLabel* label : main().parts().startScreen->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text :
         {"V20.2", "Feb. 2020", "Mosaic Design Toolkit.", "Easy to use. Fast render."})
        EXPECT_TRUE(texts.contains(text)) << text;
    auto* start = main().parts().startScreen->findChild<QPushButton*>("bt_start");
    // The default button answers Enter, and clicking it hides the start screen.
    EXPECT_TRUE(start->isDefault());
    EXPECT_TRUE(main().parts().startScreen->findChild<QPushButton*>("bt_freedlc")->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(main().parts().startScreen->isVisible());

    // A first showing starts delivering the content from a zero timer: once the events waiting
    // after a later showing are handled, no work has started and nothing has changed.
    int showingsDone = 0;
    // Counts completions of a first showing, which must stay zero through the later showing below.
    QObject::connect(&main(), &TForm1::firstShowingDone, [&showingsDone] { ++showingsDone; });
    main().hide();
    main().show();
    // Posted events are delivered and then processed, so any zero timer queued by this showing has
    // fired before the checks.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main().busy()) << "later showings start no work";
    EXPECT_EQ(showingsDone, 0);
    EXPECT_EQ(wizard.pictures.size(), 1) << "later showings change nothing";

    // "New" shows the wizard owned by the main window. Because it is already prepared, it is not
    // prepared again.
    QTest::mouseClick(child<QToolButton>(&main(), "Button_Newprj"), Qt::LeftButton);
    EXPECT_EQ(wizard.shownBy, &main());
    EXPECT_EQ(wizard.inits, 1);
}

TEST_F(StartupTest, ACommandLineProjectOpensAndTheWizardIsPreparedOnFirstUse) {
    RecordingWizard wizard;
    main().setWizard(&wizard);
    // Set before showing, so the first showing opens this project instead of handing the wizard a
    // picture.
    main().setCommandLineProject(copyOfProject());
    showMain();
    waitIdle();
    EXPECT_TRUE(session().project.Rendered);
    EXPECT_FALSE(main().view()->picture().isNull());
    // With a command-line project, the wizard gets no picture and is not prepared until it is
    // first used.
    EXPECT_TRUE(wizard.pictures.isEmpty());
    EXPECT_EQ(wizard.inits, 0);

    // The first "New Mosaic" prepares the wizard once and shows it owned by the main window.
    child<QAction>(&main(), "MI_new")->trigger();
    EXPECT_EQ(wizard.inits, 1);
    EXPECT_EQ(wizard.shownBy, &main());
}

TEST_F(StartupTest, TheExtractionWindowShowsEveryPackageAndEntry) {
    QTemporaryDir freshHome;
    // A fresh home has no extracted packages, so showing the main window runs the extraction.
    desktop = std::make_unique<Desktop>(folders(freshHome.path()));
    ASSERT_TRUE(CreateUserFolders(folders(freshHome.path())));
    Tfunzipper* unzipper = main().parts().unzipper;
    auto* file = child<QLabel>(unzipper, "Label_file");
    auto* line = child<QLabel>(unzipper, "lb_progress");
    QStringList packages, lines;
    // The timer samples the labels every millisecond while the window is visible. Package names
    // are kept once each, and a line is kept only when it differs from the previous sample.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!unzipper->isVisible()) return;
        if (!packages.contains(file->text())) packages << file->text();
        if (lines.isEmpty() || lines.last() != line->text()) lines << line->text();
    });
    watch.start(1);
    showMain();
    watch.stop();

    EXPECT_TRUE(QFileInfo::exists(folders(freshHome.path()).userPatterns + "/20_Ellipse.pat"));
    EXPECT_TRUE(QFileInfo(folders(freshHome.path()).userTilelibs + "/CapsLib2020_6R").isDir());
    EXPECT_FALSE(unzipper->isVisible());
    // After the extraction the line is reset to "-/-", and the window is hidden.
    EXPECT_EQ(line->text(), "-/-");
    EXPECT_TRUE(packages.contains("CapsLib2020_6R")) << packages.join(',').toStdString();
    // An entry line is a count, a slash, a total, three spaces and a name without a slash, as in
    // "3/10   20_Ellipse_11.pat".
    const QRegularExpression entry(R"(^\d+/\d+   [^/]+$)");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
        return entry.match(l).hasMatch();
    })) << lines.join('|').toStdString();

    unzipper->startPackage("Pattern");
    // The 30 goes to the progress bar, and the text is shown unchanged in the line label.
    unzipper->OnZipProgressEvent(30, "3/10   20_Ellipse_11.pat");
    EXPECT_EQ(file->text(), "Pattern");
    EXPECT_EQ(line->text(), "3/10   20_Ellipse_11.pat");
    EXPECT_EQ(child<QProgressBar>(unzipper, "ProgressBar1")->value(), 30);
    // Finishing a package resets the line to "-/-" and the bar to 0.
    unzipper->finishPackage();
    EXPECT_EQ(line->text(), "-/-");
    EXPECT_EQ(child<QProgressBar>(unzipper, "ProgressBar1")->value(), 0);
}

TEST_F(StartupTest, CommandsWaitForTheirWindowAndDrawnOnlyOnesForADrawing) {
    // A main window that no window of another module has joined keeps their commands disabled.
    Session bareSession;
    // A main window built outside a Desktop has no command windows joined, so these commands start
    // disabled.
    TForm1 bare(bareSession, folders(), DesktopSettings::webAddresses());
    for (const char* name : {"Button_Newprj", "Button_tilelib", "Button_tileedit", "Button_tilepen",
                             "Button_groutcolor", "bttilecount", "bt_WorkPlan", "Button_poscard",
                             "bt_robotcode", "Button_pinfo"})
        EXPECT_FALSE(child<QToolButton>(&bare, name)->isEnabled()) << name;
    EXPECT_FALSE(child<QAction>(&bare, "MenuItem_managelib")->isEnabled());

    struct Case {
        MainCommand command;
        const char* button;
        bool drawnOnly;
    };
    // drawnOnly marks the commands that refuse to open before a project is drawn.
    const Case cases[] = {
        {MainCommand::Pen, "Button_tilepen", true},
        {MainCommand::WorkPlan, "bt_WorkPlan", true},
        {MainCommand::ProjectInfo, "Button_pinfo", false},
        {MainCommand::PosCard, "Button_poscard", false},
    };
    std::map<MainCommand, int> shown;
    for (const Case& c : cases) {
        // Joining a window enables its button. The callback copies the case, so it counts under
        // that command's key.
        main().setCommandWindow(c.command, [&shown, c] { ++shown[c.command]; });
        EXPECT_TRUE(child<QToolButton>(&main(), c.button)->isEnabled()) << c.button;
    }
    for (const Case& c : cases) {
        QString message;
        // Only the drawn-only commands show a box. The others open their window at once and leave
        // the message empty.
        if (c.drawnOnly) answerBox(QMessageBox::Ok, &message);
        QTest::mouseClick(child<QToolButton>(&main(), c.button), Qt::LeftButton);
        EXPECT_EQ(message, c.drawnOnly ? "Mosaic project not rendered yet!" : "") << c.button;
        EXPECT_EQ(shown[c.command], c.drawnOnly ? 0 : 1) << c.button;
    }
    open(copyOfProject());
    for (const Case& c : cases) {
        QTest::mouseClick(child<QToolButton>(&main(), c.button), Qt::LeftButton);
        // The counts add up: drawn-only commands open now for the first time (1), the others for
        // the second (2).
        EXPECT_EQ(shown[c.command], c.drawnOnly ? 1 : 2) << c.button;
    }
}

TEST_F(StartupTest, ShowProjectFolderOpensTheUserFolderUntilAProjectIsOpen) {
    OpenedUrls opened;
    // Routes file URLs to the recorder instead of the system's opener, until the handler is unset
    // below.
    QDesktopServices::setUrlHandler("file", &opened, "open");
    // With no project open, the button opens the user folder. After opening a project, it opens
    // the project file's folder.
    QTest::mouseClick(child<QToolButton>(&main(), "Button_showPrjFolder"), Qt::LeftButton);
    const QString file = copyOfProject();
    open(file);
    QTest::mouseClick(child<QToolButton>(&main(), "Button_showPrjFolder"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl::fromLocalFile(folders().user),
                                        QUrl::fromLocalFile(QFileInfo(file).absolutePath())}));
}

#include "StartupTest.moc"
