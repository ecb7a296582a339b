/*
 * Builds the package-extract tool window: a label for the package, a bar and an entry line. Per
 * package, startPackage shows it, OnZipProgressEvent updates it, and finishPackage resets and
 * hides it. The main window calls these from the unpacking job.
 */
#include "app/desktop/PackageExtractWindow.h"

#include "app/desktop/WindowPlacement.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

Tfunzipper::Tfunzipper(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("Tfunzipper"));
    setWindowTitle(QStringLiteral("Package Extract"));
    MakeToolWindow(this, false);
    resize(369, 93);
    Label_file = new QLabel(this);
    Label_file->setObjectName(QStringLiteral("Label_file"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    lb_progress = new QLabel(QStringLiteral("-/-"), this);
    lb_progress->setObjectName(QStringLiteral("lb_progress"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label_file);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lb_progress);
}

void Tfunzipper::startPackage(const QString& label) {
    Label_file->setText(label);
    ProgressBar1->setValue(0);
    show();
    // The window is centred on its parent again at each package.
    CenterOn(this, parentWidget());
}

void Tfunzipper::OnZipProgressEvent(int percent, const QString& entryLine) {
    ProgressBar1->setValue(percent);
    lb_progress->setText(entryLine);
}

void Tfunzipper::finishPackage() {
    ProgressBar1->setValue(0);
    // The line goes back to the "-/-" it was built with, so the next package starts clean.
    lb_progress->setText(QStringLiteral("-/-"));
    hide();
}
