/*
 * Asks for a project name and a target folder, and checks the target before a save. The folder
 * field is refilled from the name each time a key is released in the name field. Only saveMosaic
 * decides: a missing name or folder keeps the window open with an error. Otherwise the window
 * closes, and saveRequested carries the folder once it exists or the user accepts a non-empty one.
 */
#include "app/desktop/SaveProjectWindow.h"

#include "app/desktop/FileDialogs.h"
#include "app/desktop/Messages.h"
#include "app/desktop/WindowPlacement.h"
#include "app/shell/SaveProjectForm.h"
#include "base/MakeFolder.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfSaveProject::TfSaveProject(QWidget* owner, QString projectsFolder)
    : QDialog(owner), projectsFolder_(std::move(projectsFolder)) {
    setObjectName(QStringLiteral("TfSaveProject"));
    setWindowTitle(SaveProjectTexts::Caption);
    MakeToolWindow(this, false);
    resize(489, 160);

    ed_projectname = new QLineEdit(this);
    ed_projectname->setObjectName(QStringLiteral("ed_projectname"));
    ed_projectname->installEventFilter(this);
    ed_projectfolder = new QLineEdit(this);
    ed_projectfolder->setObjectName(QStringLiteral("ed_projectfolder"));
    btSelectfolder = new QPushButton(QStringLiteral("Select..."), this);
    btSelectfolder->setObjectName(QStringLiteral("btSelectfolder"));
    auto* save = new QPushButton(QStringLiteral("Save Mosaic"), this);
    save->setObjectName(QStringLiteral("btSaveMosaic"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Project Name"), this), 0, 0);
    fields->addWidget(ed_projectname, 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("Folder"), this), 2, 0);
    fields->addWidget(ed_projectfolder, 3, 0);
    fields->addWidget(btSelectfolder, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(btSelectfolder, &QPushButton::clicked, this, &TfSaveProject::selectFolder);
    connect(save, &QPushButton::clicked, this, &TfSaveProject::saveMosaic);
    connect(cancel, &QPushButton::clicked, this, &TfSaveProject::close);
}

void TfSaveProject::start() {
    // The default name is set first because the proposed folder is derived from it.
    ed_projectname->setText(DefaultProjectName);
    ProposeProjectFolder();
    show();
    CenterOn(this, parentWidget());
    raise();
    activateWindow();
}

void TfSaveProject::ProposeProjectFolder() {
    ed_projectfolder->setText(QDir::toNativeSeparators(::ProposeProjectFolder(
        ed_projectname->text(), projectsFolder_, QDateTime::currentDateTime())));
}

bool TfSaveProject::eventFilter(QObject* watched, QEvent* event) {
    // Each key release overwrites the folder field, so a folder picked with Select... is replaced
    // as soon as the name is edited again.
    if (watched == ed_projectname && event->type() == QEvent::KeyRelease) ProposeProjectFolder();
    return QDialog::eventFilter(watched, event);
}

void TfSaveProject::selectFolder() {
    const QString folder = AskFolder(this, SaveProjectTexts::ChooseFolder, projectsFolder_);
    // An empty answer leaves the field as it was.
    if (!folder.isEmpty()) ed_projectfolder->setText(QDir::toNativeSeparators(folder));
}

void TfSaveProject::saveMosaic() {
    // The field holds native separators for display; the check and the signal get forward slashes.
    const QString folder = QDir::fromNativeSeparators(ed_projectfolder->text());
    switch (CheckSaveTarget(ed_projectname->text(), folder)) {
    // Both missing cases return without closing, so the user can correct the fields.
    case SaveTargetCheck::NameMissing:
        ShowErrorOkCancel(this, SaveProjectTexts::NameMissing);
        return;
    case SaveTargetCheck::FolderMissing:
        ShowErrorOkCancel(this, SaveProjectTexts::FolderMissing);
        return;
    case SaveTargetCheck::SaveNow:
        close();
        emit saveRequested(folder);
        return;
    // The window closes whatever the answer; only yes emits the signal.
    case SaveTargetCheck::AskNotEmpty: {
        const bool yes = AskYesNo(this, SaveProjectTexts::NotEmpty);
        close();
        if (yes) emit saveRequested(folder);
        return;
    }
    case SaveTargetCheck::AskCreate: {
        const bool yes = AskYesNo(this, SaveProjectTexts::CreateFolder);
        close();
        if (!yes) return;
        // The window is already closed, so a creation error is shown on its owner instead.
        if (const IoResult made = MakeFolder(folder))
            emit saveRequested(folder);
        else
            ShowError(parentWidget(), made.message);
        return;
    }
    }
}
