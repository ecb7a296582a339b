/*
 * Shows a window, kept above others, that lists the tile libraries found in two folder roots and
 * shows the details and preview of the one clicked. Clicking also loads that library into the
 * shared library object. refreshLists fills the visible names and folders_ together, so a list row
 * doubles as an index into folders_, and libraryClicked depends on that pairing. present refreshes
 * before showing. manage goes on to the editor only for a chosen folder that still exists on disk.
 */
#include "tilelib/ui/TfLibraryBrowser.h"

#include "base/ui/Messages.h"
#include "base/ui/ToolWindow.h"
#include "tilelib/LibraryTexts.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Side in pixels of the square preview; scaled contents stretch any picture to fill it.
constexpr int PreviewSide = 400;

} // namespace

TfLibraryBrowser::TfLibraryBrowser(QWidget* owner, TTilelib& lib, QString packagedLibraries,
                                   QString userLibraries)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), lib_(lib),
      packagedLibraries_(std::move(packagedLibraries)), userLibraries_(std::move(userLibraries)) {
    setObjectName(QStringLiteral("TfLibraryBrowser"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Cap Library"));
    resize(717, 544);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(QStringLiteral("New Cap Lib"), this, &TfLibraryBrowser::newLibraryAsked)
        ->setObjectName(QStringLiteral("Button_newlib"));
    tools->addAction(QStringLiteral("Manage"), this, &TfLibraryBrowser::manage)
        ->setObjectName(QStringLiteral("Button_manage"));
    tools->addAction(QStringLiteral("Exit"), this, &TfLibraryBrowser::close)
        ->setObjectName(QStringLiteral("Button_exit"));

    ListBox_libs = new QListWidget(this);
    ListBox_libs->setObjectName(QStringLiteral("ListBox_libs"));
    ListBox_libs->setFixedWidth(250);
    Label_name = new QLabel(this);
    Label_path = new QLabel(this);
    Label_count = new QLabel(this);
    Label_size = new QLabel(this);
    Label_name->setObjectName(QStringLiteral("Label_name"));
    Label_path->setObjectName(QStringLiteral("Label_path"));
    Label_count->setObjectName(QStringLiteral("Label_count"));
    Label_size->setObjectName(QStringLiteral("Label_size"));
    Label_path->setWordWrap(true);
    Image_preview = new QLabel(this);
    Image_preview->setObjectName(QStringLiteral("Image_preview"));
    Image_preview->setFixedSize(PreviewSide, PreviewSide);
    Image_preview->setScaledContents(true);
    Image_preview->setFrameShape(QFrame::StyledPanel);

    auto* details = new QVBoxLayout;
    for (QLabel* label : {Label_name, Label_path, Label_count, Label_size})
        details->addWidget(label);
    details->addWidget(Image_preview);
    details->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(ListBox_libs);
    body->addLayout(details, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(tools);
    layout->addLayout(body);

    connect(ListBox_libs, &QListWidget::itemClicked, this, &TfLibraryBrowser::libraryClicked);
}

void TfLibraryBrowser::present() {
    refreshLists();
    show();
    raise();
}

void TfLibraryBrowser::refreshLists() {
    QStringList names;
    // ListTileLibs fills names and folders_ in one pass; the row check in libraryClicked relies on
    // the two lists matching row for row.
    ListTileLibs(packagedLibraries_, userLibraries_, names, folders_);
    // Clearing first keeps each present from appending the libraries a second time.
    ListBox_libs->clear();
    ListBox_libs->addItems(LibraryListTexts(names, folders_));
}

void TfLibraryBrowser::libraryClicked() {
    const int row = ListBox_libs->currentRow();
    // currentRow is -1 when no row is current, and the upper bound guards a list box out of step
    // with folders_.
    if (row < 0 || row >= folders_.size()) return;
    // selectedFolder_ survives later refreshLists calls, so it may name a folder no longer listed;
    // manage therefore checks the folder still exists.
    selectedFolder_ = folders_[row];
    const QString data = LibDataFile(selectedFolder_);
    const LibraryLabels labels =
        MakeLibraryLabels(ReadLibCfg(data), selectedFolder_, ReadLibCount(data));
    Label_name->setText(labels.name);
    Label_path->setText(labels.path);
    Label_count->setText(labels.count);
    Label_size->setText(labels.size);
    // A preview file that is missing or unreadable gives a null image, so the label shows no
    // picture.
    Image_preview->setPixmap(QPixmap::fromImage(QImage(LibPreviewFile(selectedFolder_))));
    // The labels and preview are set before loading, so they still show when the load fails and
    // only a warning follows.
    if (const IoResult loaded = lib_.LoadTilelib(data); !loaded) ShowWarning(this, loaded.message);
}

void TfLibraryBrowser::manage() {
    // The folder is empty before any click, and a folder deleted since the click fails too.
    if (selectedFolder_.isEmpty() || !QDir(selectedFolder_).exists()) {
        ShowErrorOkCancel(this, QStringLiteral("Please choose an image library first."));
        return;
    }
    // The signal goes out before the window closes.
    emit manageAsked();
    close();
}
