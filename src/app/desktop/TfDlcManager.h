#pragma once
// The content downloader "DLC Manager": the packages of the content list with their state, the
// details of the one clicked, and downloading and installing it with a moving progress bar.
// Everything runs on the windows' thread; the controls are disabled while a download runs.

#include "app/content/DlcList.h"
#include "app/content/DlcTransfer.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class TfDlcManager : public QWidget {
    Q_OBJECT
public:
    TfDlcManager(QWidget* owner, DlcPlaces places);

    // Centred on the owner and shown.
    void present();

    // Refreshes "dlc.lst" from the server when it can, reads it and fills the list; the messages
    // of the refresh come in boxes. False when there is no list to show.
    bool DLC_LoadList();
    // Reads the local "dlc.lst" and fills the list without asking the server.
    void showLocalList();

    const Tdlc& list() const { return dlc_; }

signals:
    // A package was installed into folder.
    void contentInstalled(const QString& folder);

private:
    void fillList();
    void itemClicked();
    // The local file, both sizes and the server's access of item in the labels.
    void showDetails(const TdlcItem& item);
    void downloadAndInstall();
    bool install(const TdlcItem& item, const Progress& progress);
    Progress barProgress();
    void resetProgress();
    void setBusy(bool busy);

    DlcPlaces places_;
    DlcDownloader downloader_;
    Tdlc dlc_;
    QListWidget* ListBox1;
    QLabel* lb_localfile;
    QLabel* lb_localsize;
    QLabel* lb_remotesize;
    QLabel* lb_remoteaccess;
    QPushButton* bt_download;
    QPushButton* bt_exit;
    QProgressBar* ProgressBar1;
    QLabel* lb_progress;
};
