// The main window's layout: the tool strip with its six pages and the scale track bar, the view
// in its scroll box, the status bar and the menu.

#include "app/desktop/MainWindow.h"

#include "app/desktop/MainView.h"
#include "app/desktop/WindowPlacement.h"
#include "app/flow/Session.h"
#include "app/shell/ProductTexts.h"
#include "app/shell/ViewZoom.h"
#include "base/ui/StandardKeys.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed height of the strip that holds the tab pages and the scale controls.
constexpr int ToolStripHeight = 81;
constexpr int StatusBarHeight = 20;
// Starting client area; the constructor adds the menu bar's height and caps the result at the
// screen's available size.
const QSize ClientSize(1049, 659);

// Gives a tool page its row layout. Callers reach it later through page->layout(), and
// buildToolStrip casts it back to QHBoxLayout to add the closing stretch, so it must stay a
// QHBoxLayout.
QHBoxLayout* pageRow(QWidget* page) {
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    return row;
}

} // namespace

// Builds the widget tree in an order that matters. The view must exist before the scroll box takes
// it. The tool strip and legend must exist before the central column adds them. buildMenu must run
// before addShortcuts, which fills viewMenu_. Every button and action is registered in buttons_
// and actions_ before groupViewModeButtons and updateCommands run.
TForm1::TForm1(Session& session, AppFolders folders, WebAddresses web)
    : session_(session), folders_(std::move(folders)), web_(std::move(web)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(MainWindowTitle({}));
    setAcceptDrops(true);

    Image1 = new MainView;
    scrollBox_ = new QScrollArea;
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setFrameShape(QFrame::StyledPanel);
    scrollBox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // setWidget gives the view to the scroll area; because MainView resizes itself to the zoomed
    // picture, the scroll bars follow the zoom.
    scrollBox_->setWidget(Image1);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolStrip());
    // Stretch factor 1 gives all spare height to the view, while the strip and the legend keep
    // their own heights.
    column->addWidget(scrollBox_, 1);
    column->addWidget(buildLegend());
    setCentralWidget(central);

    ProgressBar_mainform = new QProgressBar;
    ProgressBar_mainform->setObjectName(QStringLiteral("ProgressBar_mainform"));
    // Progress runs from 0 to 100 with no text, starting empty.
    ProgressBar_mainform->setRange(0, 100);
    ProgressBar_mainform->setValue(0);
    ProgressBar_mainform->setMaximumWidth(300);
    ProgressBar_mainform->setTextVisible(false);
    statusBar()->setFixedHeight(StatusBarHeight);
    statusBar()->addWidget(ProgressBar_mainform);
    // Long work stops at its next step and leaves the project as it was.
    Button_cancelWork = new QPushButton(QStringLiteral("Cancel"));
    Button_cancelWork->setObjectName(QStringLiteral("Button_cancelWork"));
    // Hidden here; a click goes straight to the worker's requestCancel.
    Button_cancelWork->hide();
    statusBar()->addWidget(Button_cancelWork);
    connect(Button_cancelWork, &QPushButton::clicked, &work_, &BackgroundWork::requestCancel);
    Label_score = new QLabel;
    Label_score->setObjectName(QStringLiteral("Label_score"));
    // Stretch 1 lets the score label fill the rest of the status bar after the progress bar and
    // the cancel button.
    statusBar()->addWidget(Label_score, 1);
    statusBar()->setSizeGripEnabled(false);

    buildMenu();
    addShortcuts();

    connect(Image1, &MainView::pressed, this, &TForm1::viewPressed);
    // Each wheel notch counts as half a step of StepScalePosition, measured from the current scale
    // position.
    connect(Image1, &MainView::zoomWheel, this, [this](double notches) {
        setScalePosition(StepScalePosition(scalePosition(), notches / 2));
    });
    connect(&work_, &BackgroundWork::busyChanged, this, &TForm1::updateCommands);
    // Every view mode shown also updates the legend under the view.
    connect(this, &TForm1::viewModeShown, this, &TForm1::showLegendFor);
    groupViewModeButtons();
    setScalePosition(ScaleTrackBar::Start);
    updateCommands();

    // On a small or scaled screen the window starts no larger than the room the screen has.
    const QSize wanted(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
    // screen() can be null before the window is placed, and then the wanted size is used as it is;
    // on a screen with 700 pixels of free height, the height is capped at 700 and the width of
    // 1049 stays.
    resize(screen() ? wanted.boundedTo(screen()->availableGeometry().size()) : wanted);
    CenterOnScreen(this);
}

TForm1::~TForm1() {
    // Cancels any running job and waits for it, so no job is still running while the window and
    // its widgets are destroyed.
    work_.cancelAndWait();
}

// Creates the six tab pages in order with their buttons, then the scale track bar and its label,
// and lays them side by side in a strip of fixed height. pageIcons is indexed by tab number, and
// the loop assumes exactly six pages, so adding a page needs a matching icon.
QWidget* TForm1::buildToolStrip() {
    TabControl1 = new QTabWidget;
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    using C = MainCommand;

    auto* project = buildPage(QStringLiteral("Project"));
    addButton(project, C::NewMosaic, "Button_Newprj", QStringLiteral("New"), QStyle::SP_FileIcon);
    addButton(project, C::OpenProject, "Button_openprj", QStringLiteral("Open"),
              QStyle::SP_DialogOpenButton);
    addButton(project, C::SaveProject, "Button_saveprj", QStringLiteral("Save"),
              QStyle::SP_DialogSaveButton);
    addButton(project, C::SavePicture, "Button_savepic", QStringLiteral("Save Pic"),
              QStyle::SP_DriveHDIcon);
    addButton(project, C::Help, "Button_help", QStringLiteral("Help"), QStyle::SP_DialogHelpButton);
    QAbstractButton* library = addButton(project, C::ManageLib, "Button_tilelib",
                                         QStringLiteral("Manage Lib"), QStyle::SP_DirIcon);
    // addButton always creates a QToolButton, so the cast holds; this button shows only its icon,
    // and its text moves to the tooltip.
    static_cast<QToolButton*>(library)->setToolButtonStyle(Qt::ToolButtonIconOnly);
    library->setToolTip(QStringLiteral("Manage Lib"));

    auto* view = buildPage(QStringLiteral("View"));
    addButton(view, C::ViewTilePicture, "Button2_tilepic", QStringLiteral("Tile Pic"),
              QStyle::SP_DesktopIcon);
    addButton(view, C::ViewTileColor, "Button2_tilecolor", QStringLiteral("Tile Color"),
              QStyle::SP_DesktopIcon);
    addButton(view, C::ViewSourceColor, "Button2_srccolor", QStringLiteral("Source Color"),
              QStyle::SP_DesktopIcon);
    addButton(view, C::ViewAsBuilt, "Button2_asbuilt", QStringLiteral("As Built"),
              QStyle::SP_DesktopIcon);
    addButton(view, C::ViewHeatMap, "Button2_heatmap", QStringLiteral("Heat Map"),
              QStyle::SP_MessageBoxWarning);
    addButton(view, C::ViewTileIdColor, "Button2_tileid", QStringLiteral("Tile ID with Color"),
              QStyle::SP_FileDialogDetailedView);
    addButton(view, C::ViewTileIdNoColor, "Button_tileidnocl", QStringLiteral("Tile ID no Color"),
              QStyle::SP_FileDialogListView);
    // The ID height box is not a command: a label over a line edit whose text starts at 18, placed
    // in the page's row.
    auto* heightBox = new QWidget;
    auto* heightColumn = new QVBoxLayout(heightBox);
    heightColumn->setContentsMargins(4, 0, 4, 0);
    heightColumn->addWidget(new QLabel(QStringLiteral("ID Text Height")));
    Edit_IDheight = new QLineEdit(QStringLiteral("18"));
    Edit_IDheight->setObjectName(QStringLiteral("Edit_IDheight"));
    Edit_IDheight->setMaximumWidth(80);
    heightColumn->addWidget(Edit_IDheight);
    // Added after the view mode buttons, so it sits just before Show Overview.
    view->layout()->addWidget(heightBox);
    addButton(view, C::ShowOverview, "Button_overview", QStringLiteral("Show Overview"),
              QStyle::SP_FileDialogContentsView);

    auto* edit = buildPage(QStringLiteral("Edit"));
    addButton(edit, C::Select, "Button_tileedit", QStringLiteral("Select"), QStyle::SP_ArrowUp);
    addButton(edit, C::Pen, "Button_tilepen", QStringLiteral("Pen"), QStyle::SP_DialogResetButton);
    addButton(edit, C::GroutColor, "Button_groutcolor", QStringLiteral("Grout Color"),
              QStyle::SP_DialogApplyButton);
    addButton(edit, C::TileStatistics, "bttilecount", QStringLiteral("Tile Statistics"),
              QStyle::SP_FileDialogInfoView);

    auto* manual = buildPage(QStringLiteral("Manual Assemble"));
    addButton(manual, C::WorkPlan, "bt_WorkPlan", QStringLiteral("Work Plan"),
              QStyle::SP_FileDialogDetailedView);
    addButton(manual, C::PosCard, "Button_poscard", QStringLiteral("Pos Card"),
              QStyle::SP_FileIcon);

    auto* robotic = buildPage(QStringLiteral("Robotic Assemble"));
    addButton(robotic, C::RobotCode, "bt_robotcode", QStringLiteral("Control Code Generator"),
              QStyle::SP_ComputerIcon);

    auto* info = buildPage(QStringLiteral("Project Info"));
    addButton(info, C::ProjectInfo, "Button_pinfo", QStringLiteral("Project Info"),
              QStyle::SP_MessageBoxInformation);
    addButton(info, C::ShowProjectFolder, "Button_showPrjFolder",
              QStringLiteral("Show Project Folder"), QStyle::SP_DirOpenIcon);

    const QIcon pageIcons[] = {style()->standardIcon(QStyle::SP_DirHomeIcon),
                               style()->standardIcon(QStyle::SP_DesktopIcon),
                               style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                               style()->standardIcon(QStyle::SP_FileDialogListView),
                               style()->standardIcon(QStyle::SP_ComputerIcon),
                               style()->standardIcon(QStyle::SP_MessageBoxInformation)};
    // Each page's row also gets a closing stretch, so its buttons pack to the left.
    for (int i = 0; i < TabControl1->count(); ++i) {
        TabControl1->setTabIcon(i, pageIcons[i]);
        static_cast<QHBoxLayout*>(TabControl1->widget(i)->layout())->addStretch(1);
    }

    TrackBar1 = new QSlider(Qt::Horizontal);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // The slider works in integers, so the scale range is multiplied by StepsPerPosition; the
    // valueChanged handler divides it back.
    TrackBar1->setRange(static_cast<int>(ScaleTrackBar::Minimum * ScaleTrackBar::StepsPerPosition),
                        static_cast<int>(ScaleTrackBar::Maximum * ScaleTrackBar::StepsPerPosition));
    TrackBar1->setFixedWidth(160);
    Label_mainscale = new QLabel(QStringLiteral("Scale: 1"));
    Label_mainscale->setObjectName(QStringLiteral("Label_mainscale"));
    Label_mainscale->setMinimumWidth(80);
    // Each slider change works out the zoom from the position, resizes the view through setZoom
    // and relabels the scale.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int value) {
        const double position = double(value) / ScaleTrackBar::StepsPerPosition;
        Image1->setZoom(ViewZoom(position));
        Label_mainscale->setText(MainScaleText(position));
    });

    auto* strip = new QWidget;
    strip->setFixedHeight(ToolStripHeight);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 4, 0);
    // The tab control takes the spare width; the scale column keeps the bar's fixed 160 pixels.
    row->addWidget(TabControl1, 1);
    auto* scale = new QVBoxLayout;
    // Stretches above and below centre the bar and its label vertically.
    scale->addStretch();
    scale->addWidget(TrackBar1);
    scale->addWidget(Label_mainscale);
    scale->addStretch();
    row->addLayout(scale);
    return strip;
}

// Each page becomes the next tab, so the order of calls sets the tab order and the indexes that
// pageIcons relies on.
QWidget* TForm1::buildPage(const QString& title) {
    auto* page = new QWidget;
    pageRow(page);
    TabControl1->addTab(page, title);
    return page;
}

// The icon arrives as an int and is cast back to QStyle::StandardPixmap. buttons_ is a multimap,
// so a second button for the same command adds an entry rather than replacing one.
QAbstractButton* TForm1::addButton(QWidget* page, MainCommand command, const char* name,
                                   const QString& text, int icon) {
    auto* button = new QToolButton(page);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    page->layout()->addWidget(button);
    // The button calls runCommand with its own command, the same path the menu entries take.
    connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
    buttons_.emplace(command, button);
    return button;
}

// The menu version of addButton: the action runs the same runCommand path and is recorded in
// actions_. The action is returned so callers can chain shortcuts onto it.
QAction* TForm1::addMenuEntry(QMenu* menu, MainCommand command, const char* name,
                              const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    actions_.emplace(command, action);
    return action;
}

// Builds the four menus in menu bar order; the View menu stays empty here for addShortcuts to
// fill.
void TForm1::buildMenu() {
    using C = MainCommand;
    QMenu* project = menuBar()->addMenu(QStringLiteral("&Mosaic Project"));
    addMenuEntry(project, C::NewMosaic, "MI_new", QStringLiteral("&New Mosaic"))
        ->setShortcuts(QKeySequence::New);
    addMenuEntry(project, C::OpenProject, "mi_openproject", QStringLiteral("&Open Project"))
        ->setShortcuts(QKeySequence::Open);
    recentMenu_ = project->addMenu(QStringLiteral("&Recent Projects"));
    recentMenu_->setObjectName(QStringLiteral("MI_recent"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("MI_recent"));
    // The Recent Projects submenu's action is stored under OpenProject next to the Open entry, so
    // code that walks actions_ for that command reaches the submenu too; its items are made only
    // when it is about to show.
    actions_.emplace(C::OpenProject, recentMenu_->menuAction());
    connect(recentMenu_, &QMenu::aboutToShow, this, &TForm1::fillRecentMenu);
    addMenuEntry(project, C::SaveProject, "MI_savePrj", QStringLiteral("&Save Project"))
        ->setShortcuts(QKeySequence::Save);
    addMenuEntry(project, C::SavePicture, "MI_savepic", QStringLiteral("Save &Picture"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    project->addSeparator();
    // Exit gets the platform's Quit keys together with Ctrl+Q through PlatformKeysAnd.
    addMenuEntry(project, C::Exit, "MenuItem2", QStringLiteral("E&xit"))
        ->setShortcuts(PlatformKeysAnd(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}));

    // The zoom entries, filled by addShortcuts.
    viewMenu_ = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu_->setObjectName(QStringLiteral("MI_view"));

    QMenu* library = menuBar()->addMenu(QStringLiteral("&Cap Library"));
    addMenuEntry(library, C::ManageLib, "MenuItem_managelib", QStringLiteral("&Manage Lib"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    addMenuEntry(help, C::Help, "MI_help", QStringLiteral("&Help"))
        ->setShortcuts(PlatformKeysAnd(QKeySequence::HelpContents, {QKeySequence(Qt::Key_F1)}));
    // A doubled ampersand in a menu text shows one literal ampersand.
    addMenuEntry(help, C::Website, "MenuItem22", QStringLiteral("&Website Home && Online Help"));
    addMenuEntry(help, C::About, "MenuItem23", QStringLiteral("&About"));
}

// Fills the View menu created in buildMenu, so it must run after it. Each entry is recorded in
// actions_ as addMenuEntry does, but it takes a whole list of keys.
void TForm1::addShortcuts() {
    const auto add = [this](MainCommand command, const char* name, const QString& text,
                            QList<QKeySequence> keys) {
        auto* action = viewMenu_->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        actions_.emplace(command, action);
    };
    // Ctrl+Equal is accepted as well, since plus shares a key with equals on common layouts.
    add(MainCommand::ZoomIn, "act_zoomin", QStringLiteral("Zoom &In"),
        PlatformKeysAnd(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                               QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    add(MainCommand::ZoomOut, "act_zoomout", QStringLiteral("Zoom &Out"),
        PlatformKeysAnd(QKeySequence::ZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}));
    add(MainCommand::ZoomActualSize, "act_zoomreset", QStringLiteral("&Actual Size"),
        {QKeySequence(Qt::CTRL | Qt::Key_0)});
    add(MainCommand::ZoomFit, "act_zoomfit", QStringLiteral("&Fit to Window"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});

    // F10 opens the menu bar at its first menu, as on other desktop programs.
    auto* openMenuBar = new QAction(this);
    // This action has no menu entry; addAction on the window makes its shortcut work while the
    // window is active.
    openMenuBar->setObjectName(QStringLiteral("act_menubar"));
    openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    connect(openMenuBar, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    addAction(openMenuBar);
}
