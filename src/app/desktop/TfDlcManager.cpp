/*
 * Shows the packages of the DLC list and the details of the one clicked, and downloads and
 * installs the selected package. The list in dlc_ comes from DLC_LoadList, which refreshes through
 * the downloader, or from showLocalList, which reads the local file only. fillList rebuilds the
 * list box from dlc_, so row numbers index dlc_.item. Long work reports through barProgress while
 * setBusy disables the controls; resetProgress and setBusy(false) restore them before any message
 * box appears.
 */
#include "app/desktop/TfDlcManager.h"

#include "app/content/DlcInstall.h"
#include "app/content/DlcLoadList.h"
#include "app/desktop/Messages.h"
#include "app/desktop/WindowPlacement.h"
#include "base/ui/ToolWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Value labels let the user select and copy their text.
QLabel* value(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TfDlcManager::TfDlcManager(QWidget* owner, DlcPlaces places)
    : QWidget(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), places_(std::move(places)) {
    setObjectName(QStringLiteral("TfDlcManager"));
    CloseOnEscape(this);
    setWindowTitle(QStringLiteral("DLC Manager"));
    setFixedSize(639, 409);

    auto* heading = new QLabel(QStringLiteral("DLC list    (Caution, All DLC is FREE, We do not "
                                              "provide In-App Purchase!)"),
                               this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    lb_localfile = value(QStringLiteral("DLC name"), "lb_localfile", this);
    lb_localfile->setWordWrap(true);
    lb_localsize = value(QStringLiteral("0"), "lb_localsize", this);
    lb_remotesize = value(QStringLiteral("0"), "lb_remotesize", this);
    lb_remoteaccess = value(QStringLiteral("Available"), "lb_remoteaccess", this);
    lb_remoteaccess->setWordWrap(true);
    bt_download =
        new QPushButton(QStringLiteral("Download Selected Package and Install It."), this);
    bt_download->setObjectName(QStringLiteral("bt_download"));
    bt_exit = new QPushButton(QStringLiteral("Exit"), this);
    bt_exit->setObjectName(QStringLiteral("bt_exit"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    lb_progress = value(QStringLiteral("0"), "lb_progress", this);

    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("Local File:"), lb_localfile);
    details->addRow(QStringLiteral("Local size:"), lb_localsize);
    details->addRow(QStringLiteral("Remote size:"), lb_remotesize);
    details->addRow(QStringLiteral("Remote access:"), lb_remoteaccess);
    auto* side = new QVBoxLayout;
    side->addLayout(details);
    side->addStretch();
    side->addWidget(bt_download);
    side->addWidget(bt_exit);
    auto* body = new QHBoxLayout;
    body->addWidget(ListBox1, 3);
    body->addLayout(side, 2);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(ProgressBar1, 1);
    progressRow->addWidget(lb_progress);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addLayout(progressRow);

    connect(ListBox1, &QListWidget::itemClicked, this, &TfDlcManager::itemClicked);
    connect(bt_download, &QPushButton::clicked, this, &TfDlcManager::downloadAndInstall);
    connect(bt_exit, &QPushButton::clicked, this, &TfDlcManager::close);
}

void TfDlcManager::present() {
    show();
    // Centred only when there is an owner; without one the window keeps its own place.
    if (parentWidget()) CenterOn(this, parentWidget());
    raise();
}

bool TfDlcManager::DLC_LoadList() {
    setBusy(true);
    // Messages are collected during the load and shown only after the controls are enabled again;
    // a failed load leaves the previous list in the box.
    const DlcListLoad load = ::DLC_LoadList(downloader_, places_, dlc_, barProgress());
    resetProgress();
    setBusy(false);
    for (const QString& message : load.messages) ShowInformation(this, message);
    if (load.loaded) fillList();
    return load.loaded;
}

void TfDlcManager::showLocalList() {
    ReadDlcList(places_.listFile(), places_, dlc_);
    fillList();
}

void TfDlcManager::fillList() {
    ListBox1->clear();
    for (int i = 0; i < dlc_.count; ++i) ListBox1->addItem(DlcItemLine(dlc_.item[i]));
}

void TfDlcManager::itemClicked() {
    const int row = ListBox1->currentRow();
    // The row is checked against dlc_.count because the list box and dlc_ are kept apart; a click
    // outside the rows does nothing.
    if (row >= 0 && row < dlc_.count) showDetails(dlc_.item[row]);
}

void TfDlcManager::showDetails(const TdlcItem& item) {
    const DlcItemDetails details = DescribeDlcItem(item, DLC_RemoteAccess(item.url));
    lb_localfile->setText(details.localFile);
    lb_localsize->setText(details.localSize);
    lb_remotesize->setText(details.remoteSize);
    lb_remoteaccess->setText(details.remoteAccess);
}

void TfDlcManager::downloadAndInstall() {
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= dlc_.count) {
        ShowInformation(this, QStringLiteral("Please choose a package first."));
        return;
    }
    // The item is copied so it stays fixed while the list is refilled below.
    const TdlcItem item = dlc_.item[row];
    setBusy(true);
    const IoResult fetched = FetchDlcPackage(downloader_, item, barProgress());
    // The install is tried only after a successful fetch and reports its own errors, so only a
    // fetch failure is shown here.
    const bool installed = fetched && install(item, barProgress());
    resetProgress();
    setBusy(false);
    // The list is rebuilt to show the new state, and the same row is selected again with fresh
    // details.
    fillList();
    ListBox1->setCurrentRow(row);
    showDetails(item);
    if (!fetched) ShowError(this, fetched.message);
    if (!installed) return;
    ShowInformation(this, QStringLiteral("\"%1\" is installed.").arg(item.name));
    // Emitted only after a successful install, with the item's target path.
    emit contentInstalled(item.targetpath);
}

bool TfDlcManager::install(const TdlcItem& item, const Progress& progress) {
    // First call with default options; a package that needs confirmation is asked about, and the
    // second call passes true together with the stock choice.
    DlcInstall result = InstallDlcPackage(item, {}, progress);
    if (result.status == DlcInstall::Status::NeedsConfirmation) {
        if (!AskYesNo(this, result.message)) return false;
        // The stock question is asked only when the install replaces stock; a no to it counts as
        // false.
        const bool keepStock =
            result.replacesStock &&
            AskYesNo(this, QStringLiteral("Keep the stock counts of what is replaced? They go "
                                          "to the new tiles of the same file names."));
        result = InstallDlcPackage(item, {true, keepStock}, progress);
    }
    if (result.status == DlcInstall::Status::Installed) {
        if (!result.message.isEmpty()) ShowInformation(this, result.message);
        return true;
    }
    // Any status other than Installed after either call is shown as an error, including a second
    // NeedsConfirmation.
    ShowError(this, result.message);
    return false;
}

Progress TfDlcManager::barProgress() {
    // The callback captures this, so a Progress from here must not be used after the window is
    // gone.
    return Progress([this](int percent, const QString& detail) {
        ProgressBar1->setValue(percent);
        lb_progress->setText(detail);
    });
}

void TfDlcManager::resetProgress() {
    ProgressBar1->setValue(0);
    // The text is put back to "-/-" between runs.
    lb_progress->setText(QStringLiteral("-/-"));
}

void TfDlcManager::setBusy(bool busy) {
    ListBox1->setEnabled(!busy);
    bt_download->setEnabled(!busy);
    bt_exit->setEnabled(!busy);
}
